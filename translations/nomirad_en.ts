<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AboutBox</name>
    <message>
        <source>О программе..</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Автор: </source>
        <translation>Author: </translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>AccessView</name>
    <message>
        <source>Чтение файла Access «%1»…</source>
        <translation>Reading the Access file “%1”…</translation>
    </message>
    <message>
        <source>Не удаётся преобразовать файл Access «%1»: %2.</source>
        <translation>Cannot convert the Access file “%1”: %2.</translation>
    </message>
    <message>
        <source>Открытие файла Access «%1» отменено.</source>
        <translation>Opening the Access file “%1” was cancelled.</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>Синхронизация контактов</source>
        <translation>Contact sync</translation>
    </message>
    <message>
        <source>Сервер:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>https://dav.example.org/</source>
        <translation>https://dav.example.org/</translation>
    </message>
    <message>
        <source>Адрес сервера CardDAV, своей учётной записи на нём или адресной книги</source>
        <translation>The address of the CardDAV server, of your account on it or of an address book</translation>
    </message>
    <message>
        <source>Пользователь:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Хранится в хранилище паролей рабочего стола, не в файле настроек</source>
        <translation>Kept in the desktop’s password store, not in the settings file</translation>
    </message>
    <message>
        <source>Найти адресные книги</source>
        <translation>Find address books</translation>
    </message>
    <message>
        <source>Адресная книга:</source>
        <translation>Address book:</translation>
    </message>
    <message>
        <source>Отключить</source>
        <translation>Stop syncing</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Синхронизируется файл «%1»; другие файлы остаются только на этом компьютере.</source>
        <translation>The file “%1” is synced; other files stay on this computer only.</translation>
    </message>
    <message>
        <source>Укажите адрес сервера и имя пользователя.</source>
        <translation>Enter the server’s address and the user name.</translation>
    </message>
    <message>
        <source>Сервер ищет адресные книги…</source>
        <translation>Asking the server for address books…</translation>
    </message>
    <message>
        <source>У этого пользователя на сервере нет адресных книг.</source>
        <translation>This user has no address books on the server.</translation>
    </message>
    <message>
        <source>Адресных книг на сервере: %1.</source>
        <translation>Address books on the server: %1.</translation>
    </message>
    <message>
        <source>Адрес без https: пароль и контакты пойдут по сети незашифрованными.</source>
        <translation>The address is not https: the password and the contacts will cross the network unencrypted.</translation>
    </message>
    <message>
        <source>Выберите адресную книгу: нажмите «Найти адресные книги».</source>
        <translation>Choose an address book: click “Find address books”.</translation>
    </message>
    <message>
        <source>Введите пароль.</source>
        <translation>Enter the password.</translation>
    </message>
    <message>
        <source>На этом компьютере нет хранилища паролей, и Nomirad не записывает пароль в файл: он будет спрошен один раз при каждом запуске.</source>
        <translation>This computer has no password store, and Nomirad does not write the password to a file: it will be asked for once every run.</translation>
    </message>
    <message>
        <source>Журнал…</source>
        <translation>Log…</translation>
    </message>
    <message>
        <source>Что сделали последние синхронизации</source>
        <translation>What the last syncs did</translation>
    </message>
    <message>
        <source>Журнал синхронизации</source>
        <translation>Sync log</translation>
    </message>
    <message>
        <source>Этот файл ещё не синхронизировался.</source>
        <translation>This file has not been synced yet.</translation>
    </message>
    <message>
        <source>Последние синхронизации (не больше 20):</source>
        <translation>The last syncs (20 at most):</translation>
    </message>
</context>
<context>
    <name>AddContactDialog</name>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Введи имя</source>
        <translation>Enter a name</translation>
    </message>
</context>
<context>
    <name>BirthdayReminder</name>
    <message>
        <source>Сегодня день рождения</source>
        <translation>Birthday today</translation>
    </message>
    <message>
        <source>Завтра день рождения</source>
        <translation>Birthday tomorrow</translation>
    </message>
    <message>
        <source>День рождения %1</source>
        <translation>Birthday %1</translation>
    </message>
    <message>
        <source> (29 февраля)</source>
        <translation> (29 February)</translation>
    </message>
    <message>
        <source>Напоминать о днях рождения</source>
        <translation>Birthday reminders</translation>
    </message>
    <message>
        <source>Только в тот же день</source>
        <translation>On the day only</translation>
    </message>
    <message>
        <source>И за 1 день</source>
        <translation>And 1 day before</translation>
    </message>
    <message>
        <source>И за 3 дня</source>
        <translation>And 3 days before</translation>
    </message>
    <message>
        <source>И за 7 дней</source>
        <translation>And 7 days before</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
</context>
<context>
    <name>Birthdays</name>
    <message>
        <source>1 год</source>
        <translation>1 year</translation>
    </message>
    <message>
        <source>%1 год</source>
        <translation>%1 years</translation>
    </message>
    <message>
        <source>%1 года</source>
        <translation>%1 years</translation>
    </message>
    <message>
        <source>%1 лет</source>
        <translation>%1 years</translation>
    </message>
    <message>
        <source>через 1 день</source>
        <translation>in 1 day</translation>
    </message>
    <message>
        <source>через %1 день</source>
        <translation>in %1 days</translation>
    </message>
    <message>
        <source>через %1 дня</source>
        <translation>in %1 days</translation>
    </message>
    <message>
        <source>через %1 дней</source>
        <translation>in %1 days</translation>
    </message>
    <message>
        <source>В базе нет таблицы контактов «Nomirad».</source>
        <translation>The database has no contact table “Nomirad”.</translation>
    </message>
</context>
<context>
    <name>BrowsePage</name>
    <message>
        <source>Данные</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Family name</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Очество</source>
        <translation>Patronymic</translation>
    </message>
    <message>
        <source>Сотовый номер</source>
        <translation>Mobile number</translation>
    </message>
    <message>
        <source>Домашний номер</source>
        <translation>Home number</translation>
    </message>
    <message>
        <source>Почтовый адрес</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Номер ICQ</source>
        <translation>ICQ number</translation>
    </message>
    <message>
        <source>Домашний адрес</source>
        <translation>Home address</translation>
    </message>
    <message>
        <source>День рождения</source>
        <translation>Birthday</translation>
    </message>
    <message>
        <source>Группы записей</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Список контактов</source>
        <translation>Contact list</translation>
    </message>
    <message>
        <source>Фамилия и имя</source>
        <translation>Family name and name</translation>
    </message>
    <message>
        <source>Мобильный</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Домашний телефон</source>
        <translation>Home phone</translation>
    </message>
    <message>
        <source>Почта</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>ICQ</source>
        <translation>ICQ</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Фото контакта</source>
        <translation>Contact photo</translation>
    </message>
</context>
<context>
    <name>CardDav</name>
    <message>
        <source>карточка с сервера</source>
        <translation>a card from the server</translation>
    </message>
    <message>
        <source>Карточка с сервера пуста.</source>
        <translation>A card from the server is empty.</translation>
    </message>
    <message>
        <source>Синхронизация прервана.</source>
        <translation>Sync interrupted.</translation>
    </message>
    <message>
        <source>Сервер %1 недоступен: %2.</source>
        <translation>The server %1 cannot be reached: %2.</translation>
    </message>
    <message>
        <source>он не ответил за %1 с</source>
        <translation>it did not answer within %1 s</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не заверен теми, кому доверяет система. Отпечаток SHA-256: %2.</source>
        <translation>The certificate of the server %1 is not signed by anyone the system trusts. SHA-256 fingerprint: %2.</translation>
    </message>
    <message>
        <source>Сервер не принял имя пользователя или пароль.</source>
        <translation>The server did not accept the user name or the password.</translation>
    </message>
    <message>
        <source>Сервер не разрешает этому пользователю доступ к «%1».</source>
        <translation>The server does not let this user reach “%1”.</translation>
    </message>
    <message>
        <source>На сервере нет «%1»: адресную книгу удалили или переместили.</source>
        <translation>The server has no “%1”: the address book was deleted or moved.</translation>
    </message>
    <message>
        <source>Ошибка на сервере (код %1). Повторим позже.</source>
        <translation>Error on the server (code %1). Will try again later.</translation>
    </message>
    <message>
        <source>Сервер ответил на запрос к «%1» кодом %2.</source>
        <translation>The server answered the request to “%1” with code %2.</translation>
    </message>
    <message>
        <source>Сервер перенаправляет на другой адрес («%1»): укажите этот адрес сами, если доверяете ему.</source>
        <translation>The server redirects to another address (“%1”): enter that address yourself if you trust it.</translation>
    </message>
    <message>
        <source>Сервер перенаправляет запросы по кругу.</source>
        <translation>The server redirects requests in a circle.</translation>
    </message>
    <message>
        <source>Сервер прислал ответ, который не удаётся разобрать (%1).</source>
        <translation>The server sent an answer that cannot be read (%1).</translation>
    </message>
    <message>
        <source>Ответ сервера %1 больше %2 МБ: он не принят.</source>
        <translation>The answer of the server %1 is larger than %2 MB: it was not taken.</translation>
    </message>
    <message>
        <source>сервер отказал в соединении (на этом адресе и порту его нет)</source>
        <translation>the server refused the connection (there is none at this address and port)</translation>
    </message>
    <message>
        <source>сервер закрыл соединение, не ответив</source>
        <translation>the server closed the connection without answering</translation>
    </message>
    <message>
        <source>такого имени сервера нет в сети (проверьте адрес)</source>
        <translation>no server of that name is known on the network (check the address)</translation>
    </message>
    <message>
        <source>сервер не ответил</source>
        <translation>the server did not answer</translation>
    </message>
    <message>
        <source>не удалось установить защищённое соединение (TLS)</source>
        <translation>a secure connection (TLS) could not be made</translation>
    </message>
    <message>
        <source>нет подключения к сети</source>
        <translation>there is no network connection</translation>
    </message>
    <message>
        <source>прокси-сервер недоступен или не пускает</source>
        <translation>the proxy server cannot be reached or refuses</translation>
    </message>
    <message>
        <source>ошибка сети</source>
        <translation>a network error</translation>
    </message>
    <message>
        <source>ошибка сети (%1)</source>
        <translation>a network error (%1)</translation>
    </message>
</context>
<context>
    <name>ChangeUndo</name>
    <message>
        <source>Контакт «%1» изменили после этого в другом месте (синхронизация или другая программа). Всё равно вернуть то, что было?</source>
        <translation>The contact “%1” was changed elsewhere since (by a sync or another program). Bring back what it was all the same?</translation>
    </message>
    <message>
        <source>добавление «%1»</source>
        <translation>adding “%1”</translation>
    </message>
    <message>
        <source>изменение «%1»</source>
        <translation>the change to “%1”</translation>
    </message>
    <message>
        <source>Контакта «%1» в файле уже нет: изменение вернуть нельзя.</source>
        <translation>The contact “%1” is no longer in the file: the change cannot be taken back.</translation>
    </message>
    <message>
        <source>удаление «%1»</source>
        <translation>deleting “%1”</translation>
    </message>
    <message>
        <source>Контакта «%1» уже нет в корзине: его удалили навсегда.</source>
        <translation>The contact “%1” is no longer in the trash: it was deleted for good.</translation>
    </message>
    <message>
        <source>импорт из «%1»</source>
        <translation>the import from “%1”</translation>
    </message>
    <message>
        <source>восстановление «%1»</source>
        <translation>restoring “%1”</translation>
    </message>
    <message>
        <source>Контакты переносятся в корзину…</source>
        <translation>Moving the contacts to the trash…</translation>
    </message>
    <message>
        <source>объединение «%1»</source>
        <translation>merging “%1”</translation>
    </message>
</context>
<context>
    <name>CodePage</name>
    <message>
        <source>байты %1 с %2-го байта значения</source>
        <translation>bytes %1 from byte %2 of the value</translation>
    </message>
</context>
<context>
    <name>CodePageDialog</name>
    <message>
        <source>Кодировка текста:</source>
        <translation>Text encoding:</translation>
    </message>
    <message>
        <source>«%1» сделан в Access 97: его текст хранится в кодировке той Windows, в которой его вели. Выберите кодировку, в которой имена ниже читаются правильно.</source>
        <translation>“%1” was made in Access 97: its text is kept in the code page of the Windows it was kept on. Choose the one in which the names below read right.</translation>
    </message>
    <message>
        <source>Windows-1251 (кириллица)</source>
        <translation>Windows-1251 (Cyrillic)</translation>
    </message>
    <message>
        <source>Windows-1252 (западноевропейская)</source>
        <translation>Windows-1252 (Western European)</translation>
    </message>
    <message>
        <source>CP866 (DOS, кириллица)</source>
        <translation>CP866 (DOS, Cyrillic)</translation>
    </message>
    <message>
        <source>Текст файла «%1» не в кодировке UTF-8: его, видимо, сохранили в Windows или DOS. Выберите кодировку, в которой имена ниже читаются правильно.</source>
        <translation>The text of “%1” is not in UTF-8: it was probably saved on Windows or DOS. Choose the code page in which the names below read right.</translation>
    </message>
</context>
<context>
    <name>ComingBirthdaysDialog</name>
    <message>
        <source>Ближайшие дни рождения</source>
        <translation>Coming birthdays</translation>
    </message>
    <message>
        <source>В ближайшие %1 дней дней рождения нет.</source>
        <translation>No birthdays in the next %1 days.</translation>
    </message>
    <message>
        <source>Дни рождения в ближайшие %1 дней:</source>
        <translation>Birthdays in the next %1 days:</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Через</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Ник</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Исполнится</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source> (29.02 в високосный год)</source>
        <translation> (29.02 in a leap year)</translation>
    </message>
    <message>
        <source>сегодня</source>
        <translation>today</translation>
    </message>
    <message>
        <source>завтра</source>
        <translation>tomorrow</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Использование: Nomirad [-iconic] [файл]
Справочник контактов в области уведомлений.

  файл         открыть эту базу контактов (SQLite или файл Access)
  -iconic      запуститься со свёрнутым окном
  --help, -h   показать эту справку
  --version    показать версию
</source>
        <translation>Usage: Nomirad [-iconic] [file]
A contacts directory in the notification area.

  file         open this contact database (SQLite or an Access file)
  -iconic      start with the window minimized
  --help, -h   show this help
  --version    show the version
</translation>
    </message>
</context>
<context>
    <name>ContactCard</name>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Мобильный</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Домашний</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Рабочий</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>Факс</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Пейджер</source>
        <translation>Pager</translation>
    </message>
    <message>
        <source>В машине</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Почта</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Личная почта</source>
        <translation>Personal e-mail</translation>
    </message>
    <message>
        <source>Рабочая почта</source>
        <translation>Work e-mail</translation>
    </message>
    <message>
        <source>Сайт</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Личный сайт</source>
        <translation>Personal website</translation>
    </message>
    <message>
        <source>Рабочий сайт</source>
        <translation>Work website</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Домашний адрес</source>
        <translation>Home address</translation>
    </message>
    <message>
        <source>Рабочий адрес</source>
        <translation>Work address</translation>
    </message>
    <message>
        <source>Карточка контакта не читается.</source>
        <translation>The contact’s card cannot be read.</translation>
    </message>
</context>
<context>
    <name>ContactCardDialog</name>
    <message>
        <source>Карточка контакта — %1</source>
        <translation>Contact card — %1</translation>
    </message>
    <message>
        <source>Карточка контакта</source>
        <translation>Contact card</translation>
    </message>
    <message>
        <source>Выбрать фото…</source>
        <translation>Choose photo…</translation>
    </message>
    <message>
        <source>Убрать фото</source>
        <translation>Remove photo</translation>
    </message>
    <message>
        <source>Данные контакта</source>
        <translation>Contact details</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Нет фото</source>
        <translation>No photo</translation>
    </message>
    <message>
        <source>Фото не читается</source>
        <translation>The photo cannot be read</translation>
    </message>
    <message>
        <source>Фото контакта, %1×%2</source>
        <translation>Contact photo, %1×%2</translation>
    </message>
    <message>
        <source>Фото контакта</source>
        <translation>Contact photo</translation>
    </message>
    <message>
        <source>Изображения (*.jpg *.jpeg *.png *.gif *.bmp *.webp);;Все файлы (*)</source>
        <translation>Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp);;All files (*)</translation>
    </message>
    <message>
        <source>Фото из файла «%1» не взято: %2.</source>
        <translation>The photo from the file “%1” was not taken: %2.</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл больше 20 МБ</source>
        <translation>the file is larger than 20 MB</translation>
    </message>
    <message>
        <source>изображение больше 100 мегапикселей</source>
        <translation>the image is larger than 100 megapixels</translation>
    </message>
    <message>
        <source>это не изображение или оно повреждено</source>
        <translation>it is not an image, or it is damaged</translation>
    </message>
    <message>
        <source>изображение не удаётся сохранить</source>
        <translation>the image cannot be saved</translation>
    </message>
    <message>
        <source>Ник</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Family name</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Отчество</source>
        <translation>Patronymic</translation>
    </message>
    <message>
        <source>Организация</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Отдел</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>Должность</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Позвонить</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Написать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Добавить телефон</source>
        <translation>Add phone</translation>
    </message>
    <message>
        <source>Добавить почту</source>
        <translation>Add e-mail</translation>
    </message>
    <message>
        <source>Добавить сайт</source>
        <translation>Add website</translation>
    </message>
    <message>
        <source>Добавить адрес</source>
        <translation>Add address</translation>
    </message>
    <message>
        <source>День рождения</source>
        <translation>Birthday</translation>
    </message>
    <message>
        <source>ICQ</source>
        <translation>ICQ</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Заметки</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Подпись: %1</source>
        <translation>Label: %1</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Копировать: %1</source>
        <translation>Copy: %1</translation>
    </message>
    <message>
        <source>Не удаётся открыть «%1»: на этом компьютере нет программы для таких ссылок.</source>
        <translation>Cannot open “%1”: this computer has no program for such links.</translation>
    </message>
    <message>
        <source>Улица, дом</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>Город</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Регион</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Индекс</source>
        <translation>Postal code</translation>
    </message>
    <message>
        <source>Страна</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>На карте</source>
        <translation>On the map</translation>
    </message>
    <message>
        <source>Показать на карте: %1</source>
        <translation>Show on the map: %1</translation>
    </message>
    <message>
        <source>Копировать адрес: %1</source>
        <translation>Copy the address: %1</translation>
    </message>
    <message>
        <source>Другие свойства</source>
        <translation>Other properties</translation>
    </message>
</context>
<context>
    <name>ContactExport</name>
    <message>
        <source>Не удаётся записать файл «%1»: %2.</source>
        <translation>Cannot write the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удаётся записать файл «%1»: %2. Выгрузка целиком сохранена в «%3».</source>
        <translation>Cannot write the file “%1”: %2. The whole export is saved in “%3”.</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
</context>
<context>
    <name>ContactImport</name>
    <message>
        <source>Не удаётся прочитать файл «%1»: это папка.</source>
        <translation>Cannot read the file “%1”: it is a folder.</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл «%1»: %2.</source>
        <translation>Cannot read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Импорт отменён: база осталась как была.</source>
        <translation>Import cancelled: the database is as it was.</translation>
    </message>
    <message>
        <source>Добавлено контактов: %1.</source>
        <translation>Contacts added: %1.</translation>
    </message>
    <message>
        <source>Пропущено точных копий контактов, которые уже есть в базе: %1.</source>
        <translation>Skipped as exact copies of contacts already in the database: %1.</translation>
    </message>
    <message>
        <source>Пропущено пустых контактов (без единого значения): %1.</source>
        <translation>Skipped as empty (not a single value): %1.</translation>
    </message>
    <message>
        <source>В таблице нет полей «%1»: их значения не перенесены.</source>
        <translation>The table has no fields “%1”: their values were not taken.</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл «%1»: это не обычный файл (канал или устройство).</source>
        <translation>Cannot read the file “%1”: it is not a regular file (a pipe or a device).</translation>
    </message>
    <message>
        <source>Сохранено то, для чего в таблице нет поля (вернётся при экспорте и синхронизации), %1.</source>
        <translation>Kept what the table has no field for (it goes back out on export and sync), %1.</translation>
    </message>
</context>
<context>
    <name>ContactMerge</name>
    <message>
        <source>%1 (другое значение): %2</source>
        <translation>%1 (another value): %2</translation>
    </message>
</context>
<context>
    <name>ContactReader</name>
    <message>
        <source>Файл «%1», строка %2: %3</source>
        <translation>File “%1”, line %2: %3</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл «%1»: %2</source>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>это не файл контактов: в его первом мегабайте нет ни одного конца строки.</source>
        <translation>it is not a file of contacts: its first megabyte holds no line end.</translation>
    </message>
</context>
<context>
    <name>ContactRecord</name>
    <message>
        <source>Ник</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Фамилия</source>
        <translation>Family name</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Отчество</source>
        <translation>Patronymic</translation>
    </message>
    <message>
        <source>Сотовый номер</source>
        <translation>Mobile number</translation>
    </message>
    <message>
        <source>Домашний номер</source>
        <translation>Home number</translation>
    </message>
    <message>
        <source>Почтовый адрес</source>
        <translation>E-mail address</translation>
    </message>
    <message>
        <source>Номер ICQ</source>
        <translation>ICQ number</translation>
    </message>
    <message>
        <source>Домашний адрес</source>
        <translation>Home address</translation>
    </message>
    <message>
        <source>День рождения</source>
        <translation>Birthday</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>ContactStore</name>
    <message>
        <source>Контакта «%1» в базе больше нет: под его номером другая программа записала контакт «%2». Показано то, что в базе сейчас.</source>
        <translation>Contact “%1” is no longer in the database: another program has written contact “%2” under its number. What the database holds now is shown.</translation>
    </message>
    <message>
        <source>Другая программа убрала из таблицы «%1» поле «%2», пока база была открыта здесь. Nomirad показывает его пустым и ничего в него не записывает.</source>
        <translation>Another program removed the field “%2” from the table “%1” while the database was open here. Nomirad shows it empty and writes nothing into it.</translation>
    </message>
    <message>
        <source>Другая программа убрала из таблицы «%1» поля «%2», пока база была открыта здесь. Nomirad показывает их пустыми и ничего в них не записывает.</source>
        <translation>Another program removed the fields “%2” from the table “%1” while the database was open here. Nomirad shows them empty and writes nothing into them.</translation>
    </message>
    <message>
        <source>Контакт %1 удалила другая программа после того, как база была открыта здесь: его данных в базе больше нет. Запись можно удалить в редакторе.</source>
        <translation>Another program deleted the contact %1 after the database was opened here: its data is no longer in the database. The record can be deleted in the editor.</translation>
    </message>
    <message>
        <source>Контакты %1 удалила другая программа после того, как база была открыта здесь: их данных в базе больше нет. Записи можно удалить в редакторе.</source>
        <translation>Another program deleted the contacts %1 after the database was opened here: their data is no longer in the database. The records can be deleted in the editor.</translation>
    </message>
</context>
<context>
    <name>ContactSync</name>
    <message>
        <source>Синхронизировать</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Получить изменения контактов с сервера и отправить свои</source>
        <translation>Get the contacts’ changes from the server and send yours</translation>
    </message>
    <message>
        <source>Решить позже</source>
        <translation>Decide later</translation>
    </message>
    <message>
        <source>(пусто)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>%1: здесь %2, на сервере %3</source>
        <translation>%1: here %2, on the server %3</translation>
    </message>
    <message>
        <source>Контакт «%1» изменили и здесь, и на сервере после прошлой синхронизации. Какой вариант оставить?</source>
        <translation>The contact “%1” was changed both here and on the server since the last sync. Which one should stay?</translation>
    </message>
    <message>
        <source>«Решить позже» оставляет оба варианта как есть до следующей синхронизации.</source>
        <translation>“Decide later” leaves both as they are until the next sync.</translation>
    </message>
    <message>
        <source>Оставить здешний и отправить на сервер</source>
        <translation>Keep this one and send it to the server</translation>
    </message>
    <message>
        <source>Взять с сервера</source>
        <translation>Take the server’s</translation>
    </message>
</context>
<context>
    <name>ContactTable</name>
    <message>
        <source>В базе нет таблицы контактов «%1».</source>
        <translation>The database has no contact table “%1”.</translation>
    </message>
</context>
<context>
    <name>ContactTransfer</name>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>vCard (*.vcf)</source>
        <translation>vCard (*.vcf)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Экспорт контактов</source>
        <translation>Export contacts</translation>
    </message>
    <message>
        <source>Контакты.txt</source>
        <translation>Contacts.txt</translation>
    </message>
    <message>
        <source>Экспорт контактов…</source>
        <translation>Exporting contacts…</translation>
    </message>
    <message>
        <source>База контактов открыта только для чтения: импортировать в неё нельзя.</source>
        <translation>The contacts database is open read-only: nothing can be imported into it.</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть.
Заменить его?</source>
        <translation>The file “%1” already exists.
Replace it?</translation>
    </message>
    <message>
        <source>CSV для Google Контактов (*.csv)</source>
        <translation>CSV for Google Contacts (*.csv)</translation>
    </message>
    <message>
        <source>Поиск дубликатов…</source>
        <translation>Looking for duplicates…</translation>
    </message>
</context>
<context>
    <name>ContactView</name>
    <message>
        <source>Поиск читает файл базы контактов, а его удалили или заменили другим, пока он был открыт здесь: список остался как был.</source>
        <translation>The search reads the contacts database file, but it was deleted or replaced while open here: the list was left as it was.</translation>
    </message>
    <message>
        <source>Поиск не удался: его файл в папке кэша не читается. Попробуйте ещё раз.</source>
        <translation>The search failed: its file in the cache folder cannot be read. Please try again.</translation>
    </message>
</context>
<context>
    <name>ContactWriter</name>
    <message>
        <source>Не удаётся записать файл «%1»: %2.</source>
        <translation>Cannot write the file “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>файл пуст.</source>
        <translation>the file is empty.</translation>
    </message>
    <message>
        <source>в первой строке нет ни одного известного названия столбца (например, «NikName», «Family», «Given Name», «First Name»).</source>
        <translation>the first line names no known column (such as “NikName”, “Family”, “Given Name”, “First Name”).</translation>
    </message>
    <message>
        <source>строка длиннее 8 МБ.</source>
        <translation>the line is longer than 8 MB.</translation>
    </message>
    <message>
        <source>значение длиннее 8 МБ.</source>
        <translation>the value is longer than 8 MB.</translation>
    </message>
    <message>
        <source>кавычка, открытая в этой строке, не закрыта до конца файла.</source>
        <translation>a quote opened on this line is not closed before the end of the file.</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8 (%1), хотя до этой строки файл был в UTF-8.</source>
        <translation>the text is not in UTF-8 (%1), though the file was in UTF-8 before this line.</translation>
    </message>
    <message>
        <source>Файл не в кодировке UTF-8: он прочитан в кодировке %1 (первая такая строка: %2). Если буквы не те, сохраните файл в UTF-8 и импортируйте снова.</source>
        <translation>The file is not in UTF-8: it was read in the encoding %1 (the first such line: %2). If the letters are wrong, save the file in UTF-8 and import it again.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Не удаётся открыть базу контактов «%1»: %2.</source>
        <translation>Cannot open the contact database “%1”: %2.</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>это папка, а не файл базы</source>
        <translation>it is a folder, not a database file</translation>
    </message>
    <message>
        <source>это канал, устройство или сокет, а не файл базы</source>
        <translation>it is a pipe, a device or a socket, not a database file</translation>
    </message>
    <message>
        <source>файл не читается (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>это база Microsoft Access, а эта версия Nomirad открывает только базы контактов SQLite 3</source>
        <translation>it is a Microsoft Access database, and this version of Nomirad opens only SQLite 3 contact databases</translation>
    </message>
    <message>
        <source>это не файл базы данных (нужна база контактов SQLite 3)</source>
        <translation>it is not a database file (an SQLite 3 contact database is needed)</translation>
    </message>
    <message>
        <source>файл базы обрезан</source>
        <translation>the database file is cut short</translation>
    </message>
    <message>
        <source>файл базы повреждён: в его заголовке невозможный размер страницы (%1)</source>
        <translation>the database file is damaged: its header gives an impossible page size (%1)</translation>
    </message>
    <message>
        <source>База контактов занята другой программой. Попробуйте ещё раз через минуту.</source>
        <translation>Another program is using the contact database. Try again in a minute.</translation>
    </message>
    <message>
        <source>Не удаётся открыть базу контактов «%1»: файл повреждён (%2).</source>
        <translation>Cannot open the contact database “%1”: the file is damaged (%2).</translation>
    </message>
    <message>
        <source>Нет соединения с базой контактов.</source>
        <translation>There is no connection to the contact database.</translation>
    </message>
    <message>
        <source>Файл базы контактов удалён или заменён другим, пока был открыт здесь. Изменения не сохранены.</source>
        <translation>The contact database file was deleted or replaced while it was open here. The changes were not saved.</translation>
    </message>
    <message>
        <source>Файл базы контактов достиг предела размера файлов, заданного для этой программы (ulimit -f). Изменения не сохранены, набранное осталось в окне: сократите значение или запустите Nomirad без этого предела.</source>
        <translation>The contact database file has reached the file size limit set for this program (ulimit -f). The changes were not saved and what you typed is still in the window: shorten the value or run Nomirad without that limit.</translation>
    </message>
    <message>
        <source>На диске не хватает места для базы контактов. Освободите место и сохраните ещё раз.</source>
        <translation>There is not enough disk space for the contact database. Free some space and save again.</translation>
    </message>
    <message>
        <source>Файл базы контактов нельзя изменить (он или его папка только для чтения). Изменения не сохранены.</source>
        <translation>The contact database file cannot be changed (it or its folder is read-only). The changes were not saved.</translation>
    </message>
    <message>
        <source>Значение не подходит к типу поля в базе контактов. Исправьте его или отмените правку.</source>
        <translation>The value does not fit the field's type in the contact database. Correct it or cancel the edit.</translation>
    </message>
    <message>
        <source>Значение нарушает правило таблицы контактов (например, такой номер уже есть). Исправьте его или отмените правку.</source>
        <translation>The value breaks a rule of the contact table (for example, that number is already taken). Correct it or cancel the edit.</translation>
    </message>
    <message>
        <source>Значение слишком велико для базы контактов. Сократите его или отмените правку.</source>
        <translation>The value is too large for the contact database. Shorten it or cancel the edit.</translation>
    </message>
    <message>
        <source>Не удаётся прочитать или записать файл базы контактов. Проверьте, доступен ли он, и попробуйте ещё раз.</source>
        <translation>The contact database file cannot be read or written. Check that it is available and try again.</translation>
    </message>
    <message>
        <source>Другая программа изменила таблицу контактов: в ней нет таблицы или поля, с которыми работает Nomirad. Перезапустите Nomirad.</source>
        <translation>Another program changed the contact table: a table or field Nomirad works with is missing. Restart Nomirad.</translation>
    </message>
    <message>
        <source>Ошибка базы контактов.</source>
        <translation>Contact database error.</translation>
    </message>
    <message>
        <source>Таблица контактов не открыта.</source>
        <translation>The contact table is not open.</translation>
    </message>
    <message>
        <source>База контактов не открыта.</source>
        <translation>The contact database is not open.</translation>
    </message>
    <message>
        <source>В таблице «%1» нет номеров строк (это таблица WITHOUT ROWID, или её собственные столбцы названы rowid, _rowid_ и oid), и контакты в ней нельзя различить для правки</source>
        <translation>The table “%1” has no row numbers (it is a WITHOUT ROWID table, or its own columns are named rowid, _rowid_ and oid), so its contacts cannot be told apart for editing</translation>
    </message>
    <message>
        <source>Контакта номер %1 нет: в таблице %2 контактов. Выберите контакт в списке ещё раз.</source>
        <translation>There is no contact number %1: the table has %2 contacts. Pick the contact in the list again.</translation>
    </message>
    <message>
        <source>Нет поля номер %1: в таблице %2 полей.</source>
        <translation>There is no field number %1: the table has %2 fields.</translation>
    </message>
    <message>
        <source>В таблице нет контактов.</source>
        <translation>The table has no contacts.</translation>
    </message>
    <message>
        <source>Контакт «%1» удалила другая программа, и изменить его нельзя. Его можно убрать отсюда (удалить запись).</source>
        <translation>Another program deleted the contact “%1”, so it cannot be changed. It can be removed from here (delete the record).</translation>
    </message>
    <message>
        <source>Файл базы контактов «%1» удалён или заменён другим, пока Nomirad работал с ним: из него больше ничего не читается и в него ничего не записывается.</source>
        <translation>The contact database file “%1” was deleted or replaced while Nomirad was working with it: nothing more is read from it or written to it.</translation>
    </message>
    <message>
        <source>Контакт «%1» не сохранён.</source>
        <translation>The contact “%1” was not saved.</translation>
    </message>
    <message>
        <source>%1 Поля «%2» больше нет в таблице «%3»: другая программа изменила таблицу, пока она была открыта здесь. Сотрите набранное в этом поле, чтобы сохранить остальное, или отмените правку.</source>
        <translation>%1 The field “%2” is no longer in the table “%3”: another program changed the table while it was open here. Clear what you typed in that field to save the rest, or cancel the edit.</translation>
    </message>
    <message>
        <source>Контакт «%1» изменила другая программа, пока он был открыт здесь. Ваши изменения не потеряны: сохраните ещё раз, чтобы записать их поверх, или отмените их, чтобы увидеть то, что записала другая программа.</source>
        <translation>Another program changed the contact “%1” while it was open here. Your changes are not lost: save again to write them over it, or cancel them to see what the other program wrote.</translation>
    </message>
    <message>
        <source>Контакт «%1» удалила другая программа. Ваши изменения не потеряны: сохраните ещё раз, чтобы вернуть его новым контактом, или отмените их, чтобы убрать его отсюда.</source>
        <translation>Another program deleted the contact “%1”. Your changes are not lost: save again to bring it back as a new contact, or cancel them to remove it from here.</translation>
    </message>
    <message>
        <source>Контакт «%1» не удалён.</source>
        <translation>The contact “%1” was not deleted.</translation>
    </message>
    <message>
        <source>Контакт изменила или удалила другая программа, пока он был открыт здесь; он не удалён.</source>
        <translation>Another program changed or deleted the contact while it was open here; it was not deleted.</translation>
    </message>
    <message>
        <source>База контактов открыта только для чтения</source>
        <translation>The contact database is open read-only</translation>
    </message>
    <message>
        <source>Не удаётся создать базу контактов «%1»: %2.</source>
        <translation>Cannot create the contacts database “%1”: %2.</translation>
    </message>
    <message>
        <source>такой файл уже есть, и Nomirad не пишет поверх него</source>
        <translation>that file exists, and Nomirad does not write over it</translation>
    </message>
    <message>
        <source>не удаётся создать папку «%1»</source>
        <translation>cannot create the folder “%1”</translation>
    </message>
    <message>
        <source>Таблица «%1» в этом файле записана другой версией Nomirad (формат %2, эта версия знает формат %3): обновите Nomirad.</source>
        <translation>The table “%1” in this file was written by another version of Nomirad (layout %2, this version knows layout %3): update Nomirad.</translation>
    </message>
    <message>
        <source>это не база SQLite, или файл повреждён</source>
        <translation>it is not an SQLite database, or the file is damaged</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>ошибка SQLite (код %1)</source>
        <translation>SQLite error (code %1)</translation>
    </message>
</context>
<context>
    <name>DbControls</name>
    <message>
        <source>Здесь показано начало значения: в нём %1 символов. Ctrl+C копирует его целиком, изменить его можно в таблице на странице «Редактор».</source>
        <translation>This is the beginning of a value of %1 characters. Ctrl+C copies all of it; it can be changed in the table on the “Editor” page.</translation>
    </message>
    <message>
        <source>Значение из %1 символов показано здесь только для чтения. Выделенное копируется как есть, изменить значение можно в таблице на странице «Редактор».</source>
        <translation>This value of %1 characters is shown here read-only. The selection is copied as it is; the value can be changed in the table on the “Editor” page.</translation>
    </message>
</context>
<context>
    <name>DbNavigator</name>
    <message>
        <source>Вставить запись</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Удалить запись</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Сохранить изменения</source>
        <translation>Post edit</translation>
    </message>
    <message>
        <source>Отменить изменения</source>
        <translation>Cancel edit</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Удалить запись?</source>
        <translation>Delete record?</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>Не удаётся записать файл автозапуска %1: %2.</source>
        <translation>Cannot write the autostart file %1: %2.</translation>
    </message>
    <message>
        <source>Не удаётся удалить файл автозапуска %1: %2.</source>
        <translation>Cannot delete the autostart file %1: %2.</translation>
    </message>
    <message>
        <source>Произошла непредвиденная ошибка.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <source>Не удаётся прочитать настройки Nomirad «%1»: это канал, устройство или сокет, а не файл настроек. Уберите его, и Nomirad создаст файл настроек заново.</source>
        <translation>Cannot read the Nomirad settings “%1”: it is a pipe, a device or a socket, not a settings file. Remove it and Nomirad will create a new settings file.</translation>
    </message>
    <message>
        <source>Не удаётся сохранить настройку «%1» в %2: файл настроек недоступен для записи.</source>
        <translation>Cannot save the setting “%1” in %2: the settings file cannot be written.</translation>
    </message>
</context>
<context>
    <name>DesktopNotification</name>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
</context>
<context>
    <name>DuplicatesDialog</name>
    <message>
        <source>Дубликаты</source>
        <translation>Duplicates</translation>
    </message>
    <message>
        <source>Возможные дубликаты</source>
        <translation>Likely duplicates</translation>
    </message>
    <message>
        <source>Объединённый контакт</source>
        <translation>The merged contact</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Объединить</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Не дубликаты</source>
        <translation>Not duplicates</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>тот же телефон</source>
        <translation>the same phone</translation>
    </message>
    <message>
        <source>та же почта</source>
        <translation>the same e-mail</translation>
    </message>
    <message>
        <source>то же имя и день рождения</source>
        <translation>the same name and birthday</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Похожих контактов не найдено.</source>
        <translation>No likely duplicates found.</translation>
    </message>
    <message>
        <source>Похожих групп: %1. Выберите группу, проверьте значения и нажмите «Объединить»; всё, что не выбрано, останется в карточке контакта.</source>
        <translation>Groups of likely duplicates: %1. Choose a group, check the values and click “Merge”; whatever is not chosen stays in the contact’s card.</translation>
    </message>
</context>
<context>
    <name>EditorPage</name>
    <message>
        <source>Таблица контактов</source>
        <translation>Contact table</translation>
    </message>
</context>
<context>
    <name>FirstStartDialog</name>
    <message>
        <source>Папка новой базы:</source>
        <translation>Folder of the new database:</translation>
    </message>
    <message>
        <source>Выбрать…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Создать пустую базу</source>
        <translation>Create an empty database</translation>
    </message>
    <message>
        <source>Импортировать…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Новая база из файла vCard (.vcf) или CSV</source>
        <translation>A new database from a vCard (.vcf) or CSV file</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Базы контактов нет: Nomirad искал её здесь:
%1

Создайте пустую базу или новую базу из файла другой программы (vCard .vcf или CSV).</source>
        <translation>There is no contacts database: Nomirad looked for it here:
%1

Create an empty database, or a new one from another program’s file (vCard .vcf or CSV).</translation>
    </message>
    <message>
        <source>Папка новой базы контактов</source>
        <translation>Folder of the new contacts database</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message>
        <source>Импорт контактов</source>
        <translation>Import contacts</translation>
    </message>
    <message>
        <source>Контакты (*.vcf *.vcard *.csv);;vCard (*.vcf *.vcard);;CSV (*.csv);;Все файлы (*)</source>
        <translation>Contacts (*.vcf *.vcard *.csv);;vCard (*.vcf *.vcard);;CSV (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Импорт контактов из «%1»…</source>
        <translation>Importing contacts from “%1”…</translation>
    </message>
    <message>
        <source>Отменить импорт</source>
        <translation>Undo the import</translation>
    </message>
    <message>
        <source>Похоже, среди них есть уже записанные контакты: групп похожих — %1.</source>
        <translation>Some of them look like contacts already here: groups of likely duplicates: %1.</translation>
    </message>
    <message>
        <source>Найти дубликаты…</source>
        <translation>Find duplicates…</translation>
    </message>
</context>
<context>
    <name>JetFile</name>
    <message>
        <source>чтение дало не то, что ожидалось</source>
        <translation>reading gave something unexpected</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл Access «%1»: %2.</source>
        <translation>Cannot read the Access file “%1”: %2.</translation>
    </message>
    <message>
        <source>чтение оборвалось</source>
        <translation>reading stopped half-way</translation>
    </message>
    <message>
        <source>отменено</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>файл повреждён: чтение не кончается</source>
        <translation>the file is damaged: reading does not end</translation>
    </message>
    <message>
        <source>файл повреждён: чтение зависло</source>
        <translation>the file is damaged: reading hangs</translation>
    </message>
    <message>
        <source>файл повреждён (чтение прервалось)</source>
        <translation>the file is damaged (reading broke off)</translation>
    </message>
    <message>
        <source>в нём нет таблицы «Nomirad»</source>
        <translation>it has no table “Nomirad”</translation>
    </message>
    <message>
        <source>это не файл Access или он повреждён</source>
        <translation>it is not an Access file, or it is damaged</translation>
    </message>
    <message>
        <source> (Access)</source>
        <translation> (Access)</translation>
    </message>
    <message>
        <source> (Access %1)</source>
        <translation> (Access %1)</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл Access «%1»: не запускается nomirad-jet-reader (%2).</source>
        <translation>Cannot read the Access file “%1”: nomirad-jet-reader does not start (%2).</translation>
    </message>
    <message>
        <source>в таблице «Nomirad» меньше двух столбцов</source>
        <translation>the table “Nomirad” has fewer than two columns</translation>
    </message>
    <message>
        <source>файл повреждён: прочитаны не все строки таблицы</source>
        <translation>the file is damaged: not all of the table’s rows could be read</translation>
    </message>
    <message>
        <source>файл повреждён: он обрезан, в нём нет части его страниц</source>
        <translation>the file is damaged: it is cut short, some of its pages are missing</translation>
    </message>
</context>
<context>
    <name>KeptLines</name>
    <message>
        <source>телефоны</source>
        <translation>phones</translation>
    </message>
    <message>
        <source>адреса почты</source>
        <translation>e-mail addresses</translation>
    </message>
    <message>
        <source>организации</source>
        <translation>organisations</translation>
    </message>
    <message>
        <source>должности</source>
        <translation>job titles</translation>
    </message>
    <message>
        <source>веб-страницы</source>
        <translation>web pages</translation>
    </message>
    <message>
        <source>заметки</source>
        <translation>notes</translation>
    </message>
    <message>
        <source>адреса</source>
        <translation>addresses</translation>
    </message>
    <message>
        <source>фотографии</source>
        <translation>photos</translation>
    </message>
    <message>
        <source>столбцы без поля</source>
        <translation>columns without a field</translation>
    </message>
    <message>
        <source>другие свойства — %1</source>
        <translation>other properties — %1</translation>
    </message>
    <message>
        <source>у контактов: %1 (%2)</source>
        <translation>for contacts: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>%1 (со следующего запуска)</source>
        <translation>%1 (from the next start)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Просмотр</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Работа с файлами</source>
        <translation>Working with files</translation>
    </message>
    <message>
        <source>Меню Nomirad</source>
        <translation>Nomirad menu</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Создать базу данных</source>
        <translation>Create a database</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Открыть базу данных</source>
        <translation>Open a database</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Вывод выбраных записей в *.txt файл</source>
        <translation>Write the selected records to a *.txt file</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Leave the program</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Настройки программы</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Информация о программе</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source> [только чтение]</source>
        <translation> [read-only]</translation>
    </message>
    <message>
        <source>Файл базы контактов «%1» удалён или заменён другим, пока Nomirad работал с ним.</source>
        <translation>The contact database file “%1” was deleted or replaced while Nomirad was working with it.</translation>
    </message>
    <message>
        <source>Откройте файл, который лежит по этому пути сейчас (несохранённые изменения останутся в окне), или работайте дальше с тем, что уже открыто, только для чтения.</source>
        <translation>Open the file that is at that path now (unsaved changes stay in the window), or go on working with what is already open, read-only.</translation>
    </message>
    <message>
        <source>Открыть заново</source>
        <translation>Open again</translation>
    </message>
    <message>
        <source>Nomirad работает дальше с тем, что уже открыто, только для чтения.</source>
        <translation>Nomirad goes on with what is already open, read-only.</translation>
    </message>
    <message>
        <source>Только чтение</source>
        <translation>Read-only</translation>
    </message>
    <message>
        <source>

Сохранить изменения ещё раз, отказаться от них или остаться в программе?</source>
        <translation>

Save the changes again, discard them, or stay in the program?</translation>
    </message>
    <message>
        <source>Сохранить ещё раз</source>
        <translation>Save again</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don't save</translation>
    </message>
    <message>
        <source>Остаться</source>
        <translation>Stay</translation>
    </message>
    <message>
        <source>Выделено %1</source>
        <translation>Selected %1</translation>
    </message>
    <message>
        <source>Найти…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Найти контакт по любому полю</source>
        <translation>Find a contact by any field</translation>
    </message>
    <message>
        <source>Импорт…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Добавить контакты из файла vCard или CSV</source>
        <translation>Add contacts from a vCard or CSV file</translation>
    </message>
    <message>
        <source>Записано контактов: %1 (%2)</source>
        <translation>Contacts written: %1 (%2)</translation>
    </message>
    <message>
        <source>База контактов: %1</source>
        <translation>Contacts database: %1</translation>
    </message>
    <message>
        <source>База контактов: %1 (файл Access, только для чтения)</source>
        <translation>Contacts database: %1 (an Access file, read-only)</translation>
    </message>
    <message>
        <source>Создать базу контактов</source>
        <translation>Create a contacts database</translation>
    </message>
    <message>
        <source>База контактов (*.mdb);;Все файлы (*)</source>
        <translation>Contacts database (*.mdb);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть базу контактов</source>
        <translation>Open a contacts database</translation>
    </message>
    <message>
        <source>База контактов (*.mdb *.sqlite *.db);;Все файлы (*)</source>
        <translation>Contacts database (*.mdb *.sqlite *.db);;All files (*)</translation>
    </message>
    <message>
        <source>«%1» — база контактов Access, из Windows-версии программы. Nomirad показывает её только для чтения.</source>
        <translation>“%1” is an Access contacts database, from the Windows version of the program. Nomirad shows it read-only.</translation>
    </message>
    <message>
        <source>Преобразовать её в базу Nomirad, в которой контакты можно менять? Файл Access останется рядом нетронутым, под именем «%1».</source>
        <translation>Convert it into a Nomirad database, in which contacts can be changed? The Access file stays beside it, untouched, named “%1”.</translation>
    </message>
    <message>
        <source>Преобразовать</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Только просмотр</source>
        <translation>View only</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Преобразовать в базу Nomirad…</source>
        <translation>Convert to a Nomirad database…</translation>
    </message>
    <message>
        <source>Сделать из показанного файла Access базу Nomirad, в которой контакты можно менять</source>
        <translation>Make the Access file shown into a Nomirad database whose contacts can be changed</translation>
    </message>
    <message>
        <source>Ближайшие дни рождения…</source>
        <translation>Coming birthdays…</translation>
    </message>
    <message>
        <source>Дни рождения в ближайшие 30 дней</source>
        <translation>Birthdays in the next 30 days</translation>
    </message>
    <message>
        <source>Поиск ближайших дней рождения…</source>
        <translation>Looking for the coming birthdays…</translation>
    </message>
    <message>
        <source>Выделено: 0</source>
        <translation>Selected: 0</translation>
    </message>
    <message>
        <source>Карточка контакта…</source>
        <translation>Contact card…</translation>
    </message>
    <message>
        <source>Всё, что есть у выбранного контакта: фото, телефоны, почта, адреса, заметки</source>
        <translation>All the chosen contact holds: photo, phones, e-mail, addresses, notes</translation>
    </message>
    <message>
        <source>Контакта уже нет в файле: его удалили в другом месте.</source>
        <translation>The contact is no longer in the file: it was deleted elsewhere.</translation>
    </message>
    <message>
        <source>Nomirad</source>
        <translation>Nomirad</translation>
    </message>
    <message>
        <source>Контакт «%1» изменили в другом месте, пока была открыта карточка. Записать карточку поверх этих изменений?</source>
        <translation>The contact “%1” was changed elsewhere while its card was open. Write the card over those changes?</translation>
    </message>
    <message>
        <source>Контакт «%1» удалили в другом месте, пока была открыта карточка. Записать его снова?</source>
        <translation>The contact “%1” was deleted elsewhere while its card was open. Write it again?</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Вернуть то, что было до последнего изменения</source>
        <translation>Bring back what was there before the last change</translation>
    </message>
    <message>
        <source>Корзина…</source>
        <translation>Trash…</translation>
    </message>
    <message>
        <source>Удалённые контакты: вернуть или удалить навсегда</source>
        <translation>Deleted contacts: bring them back or delete them for good</translation>
    </message>
    <message>
        <source>Отменить %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Найти дубликаты…</source>
        <translation>Find duplicates…</translation>
    </message>
    <message>
        <source>Контакты, записанные дважды: объединить их в один</source>
        <translation>Contacts written twice: merge them into one</translation>
    </message>
    <message>
        <source>Поиск дубликатов…</source>
        <translation>Looking for duplicates…</translation>
    </message>
</context>
<context>
    <name>Option</name>
    <message>
        <source>запускать вместе с системой</source>
        <translation>start with the session</translation>
    </message>
    <message>
        <source>логотип при запуске</source>
        <translation>splash screen at start</translation>
    </message>
    <message>
        <source>сворачивать в трей</source>
        <translation>minimize to tray</translation>
    </message>
    <message>
        <source>закрывать в трей</source>
        <translation>close to tray</translation>
    </message>
    <message>
        <source>запускать свернутым</source>
        <translation>start minimized</translation>
    </message>
    <message>
        <source>убрать из панели задач</source>
        <translation>no taskbar button</translation>
    </message>
    <message>
        <source>поверх всех окон</source>
        <translation>stay on top</translation>
    </message>
    <message>
        <source>запомнить положение окна</source>
        <translation>remember window position</translation>
    </message>
    <message>
        <source>ллипкое окно</source>
        <translation>sticky window</translation>
    </message>
</context>
<context>
    <name>OptionAvailability</name>
    <message>
        <source>В сеансе Wayland окна размещает сам рабочий стол: программа не может ни узнать, ни задать положение своего окна.</source>
        <translation>In a Wayland session the desktop itself places windows: a program can neither read nor set where its window is.</translation>
    </message>
    <message>
        <source>В сеансе Wayland рабочий стол не позволяет программе держать окно поверх всех.</source>
        <translation>In a Wayland session the desktop does not let a program keep its window above all others.</translation>
    </message>
    <message>
        <source>В сеансе Wayland панель задач ведёт сам рабочий стол: программа не может убрать с неё свою кнопку.</source>
        <translation>In a Wayland session the desktop itself runs the taskbar: a program cannot take its button off it.</translation>
    </message>
    <message>
        <source>Параметр сохранён и действует в сеансе X11.</source>
        <translation>The option is kept and works in an X11 session.</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>запускать вместе с системой</source>
        <translation>start with the session</translation>
    </message>
    <message>
        <source>логотип при запуске</source>
        <translation>splash screen at start</translation>
    </message>
    <message>
        <source>сворачивать в трей</source>
        <translation>minimize to tray</translation>
    </message>
    <message>
        <source>закрывать в трей</source>
        <translation>close to tray</translation>
    </message>
    <message>
        <source>запускать свернутым</source>
        <translation>start minimized</translation>
    </message>
    <message>
        <source>убрать из панели задач</source>
        <translation>no taskbar button</translation>
    </message>
    <message>
        <source>поверх всех окон</source>
        <translation>stay on top</translation>
    </message>
    <message>
        <source>зпомнить расположение окна</source>
        <translation>remember window position</translation>
    </message>
    <message>
        <source>липкое окно программы</source>
        <translation>sticky window</translation>
    </message>
    <message>
        <source>Язык программы, с её следующего запуска</source>
        <translation>The program's language, from its next start</translation>
    </message>
    <message>
        <source>Горячая клавиша:</source>
        <translation>Hot key:</translation>
    </message>
    <message>
        <source>База данных:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Установить пароль</source>
        <translation>Set a password</translation>
    </message>
    <message>
        <source>Старый пароль:</source>
        <translation>Old password:</translation>
    </message>
    <message>
        <source>Новый пароль:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>Сортировка</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>по алфавиту</source>
        <translation>alphabetical</translation>
    </message>
    <message>
        <source>по дате</source>
        <translation>by date</translation>
    </message>
    <message>
        <source>по позиции</source>
        <translation>by position</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Синхронизация контактов с сервером CardDAV…</source>
        <translation>Sync the contacts with a CardDAV server…</translation>
    </message>
    <message>
        <source>Синхронизация контактов с сервером CardDAV</source>
        <translation>Sync the contacts with a CardDAV server</translation>
    </message>
    <message>
        <source>Синхронизация…</source>
        <translation>Sync…</translation>
    </message>
    <message>
        <source>&amp;Напоминать о днях рождения:</source>
        <translation>&amp;Remind of birthdays:</translation>
    </message>
    <message>
        <source>только в тот же день</source>
        <translation>on the day only</translation>
    </message>
    <message>
        <source>и за 1 день</source>
        <translation>and 1 day before</translation>
    </message>
    <message>
        <source>и за 3 дня</source>
        <translation>and 3 days before</translation>
    </message>
    <message>
        <source>и за 7 дней</source>
        <translation>and 7 days before</translation>
    </message>
</context>
<context>
    <name>ProgressRun</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отмена…</source>
        <translation>Cancelling…</translation>
    </message>
</context>
<context>
    <name>QXmlStream</name>
    <message>
        <source>Expected character data.</source>
        <translation>Expected character data.</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>Найти: ник, фамилия, телефон, почта…</source>
        <translation>Find: nickname, family name, phone, e-mail…</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Очистить поиск</source>
        <translation>Clear the search</translation>
    </message>
</context>
<context>
    <name>Sync</name>
    <message>
        <source>Сертификат сервера %1 не заверен теми, кому доверяет система: это может быть чужой сервер, выдающий себя за ваш.</source>
        <translation>The certificate of the server %1 is not signed by anyone the system trusts: it may be someone else’s server posing as yours.</translation>
    </message>
    <message>
        <source>Отпечаток SHA-256 его сертификата:
%1

Доверяйте ему, только если он совпадает с отпечатком, который показывает сам сервер.</source>
        <translation>The SHA-256 fingerprint of its certificate:
%1

Trust it only if it matches the fingerprint the server itself shows.</translation>
    </message>
    <message>
        <source>Доверять этому серверу</source>
        <translation>Trust this server</translation>
    </message>
    <message>
        <source>Не доверять</source>
        <translation>Do not trust</translation>
    </message>
    <message>
        <source>Пароль пользователя «%1» на сервере %2:</source>
        <translation>The password of the user “%1” on the server %2:</translation>
    </message>
    <message>
        <source>нужен пароль: выберите «Синхронизировать» в меню значка.</source>
        <translation>a password is needed: choose “Sync” in the icon’s menu.</translation>
    </message>
    <message>
        <source>Следующая попытка через %1.</source>
        <translation>Next try in %1.</translation>
    </message>
    <message>
        <source>Синхронизация с сервером не удалась: %1</source>
        <translation>Syncing with the server failed: %1</translation>
    </message>
    <message>
        <source>Контакты остаются в файле; Nomirad повторит попытку сам. Ждут отправки: %1.</source>
        <translation>The contacts stay in the file; Nomirad will try again by itself. Waiting to be sent: %1.</translation>
    </message>
    <message>
        <source>Синхронизация с «%1»</source>
        <translation>Sync with “%1”</translation>
    </message>
    <message>
        <source>: идёт…</source>
        <translation>: running…</translation>
    </message>
    <message>
        <source>: %1</source>
        <translation>: %1</translation>
    </message>
    <message>
        <source>Ждут отправки: %1</source>
        <translation>Waiting to be sent: %1</translation>
    </message>
    <message>
        <source>%1 мин.</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Контакты остаются в файле. Чтобы ввести пароль заново, выберите «Синхронизировать» в меню значка Nomirad. Ждут отправки: %1.</source>
        <translation>The contacts stay in the file. To give the password again, choose “Sync” in the menu of the Nomirad icon. Waiting to be sent: %1.</translation>
    </message>
    <message>
        <source>Данные синхронизации в этом файле записаны другой версией Nomirad (формат %1, эта версия знает формат %2): синхронизируйте файл той версией или обновите Nomirad.</source>
        <translation>The sync data in this file was written by another version of Nomirad (format %1; this version knows format %2): sync the file with that version or update Nomirad.</translation>
    </message>
    <message>
        <source>Чтобы попробовать снова, выберите «Синхронизировать».</source>
        <translation>To try again, choose “Sync”.</translation>
    </message>
    <message>
        <source>Контакты остаются в файле; сам Nomirad больше не пробует. Когда всё будет готово, выберите «Синхронизировать» в меню значка Nomirad. Ждут отправки: %1.</source>
        <translation>The contacts stay in the file; Nomirad does not try again by itself. When everything is ready, choose “Sync” in the menu of the Nomirad icon. Waiting to be sent: %1.</translation>
    </message>
    <message>
        <source>%1: получено %2, удалено здесь %3, отправлено %4, удалено на сервере %5</source>
        <translation>%1: received %2, deleted here %3, sent %4, deleted on the server %5</translation>
    </message>
    <message>
        <source>, пропущено карточек %1</source>
        <translation>, cards passed over %1</translation>
    </message>
    <message>
        <source>, спрошено об удалении здесь %1</source>
        <translation>, asked before deleting here %1</translation>
    </message>
    <message>
        <source>, спрошено об удалении на сервере %1</source>
        <translation>, asked before deleting on the server %1</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <source>«%1» (%2 на %3)</source>
        <translation>“%1” (%2 on %3)</translation>
    </message>
    <message>
        <source>Синхронизация с %1 удалила бы здесь контактов: %2. На сервере их больше нет.</source>
        <translation>The sync with %1 would delete contacts here: %2. The server no longer has them.</translation>
    </message>
    <message>
        <source>Синхронизация с %1 удалила бы на сервере контактов: %2. Здесь их удалили.</source>
        <translation>The sync with %1 would delete contacts on the server: %2. They were deleted here.</translation>
    </message>
    <message>
        <source>«Удалить» удаляет их здесь (они будут в корзине). «Оставить» оставляет их здесь и отправляет обратно на сервер.</source>
        <translation>“Delete” deletes them here (they will be in the trash). “Keep” keeps them here and sends them back to the server.</translation>
    </message>
    <message>
        <source>«Удалить» удаляет их на сервере (здесь они в корзине). «Оставить» возвращает их сюда с сервера.</source>
        <translation>“Delete” deletes them on the server (here they are in the trash). “Keep” brings them back here from the server.</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Оставить</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>«%1» (%2)</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Карточки с сервера, которые не удалось прочитать: %1. Остальные контакты синхронизированы; эти Nomirad попробует получить снова при следующей синхронизации.</source>
        <translation>Cards from the server that could not be read: %1. The other contacts are synced; Nomirad will try to get these again at the next sync.</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>действие не разрешено</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути не папка</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>файл больше допустимого размера</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>ошибка системы</source>
        <translation>system error</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>удалён</source>
        <translation>deleted</translation>
    </message>
    <message>
        <source>удалён на сервере</source>
        <translation>deleted on the server</translation>
    </message>
    <message>
        <source>объединён с другим</source>
        <translation>merged into another</translation>
    </message>
    <message>
        <source>импорт отменён</source>
        <translation>import undone</translation>
    </message>
</context>
<context>
    <name>TrashDialog</name>
    <message>
        <source>Корзина</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>Удалённые контакты хранятся здесь 30 дней.</source>
        <translation>Deleted contacts are kept here for 30 days.</translation>
    </message>
    <message>
        <source>Контакты в корзине</source>
        <translation>Contacts in the trash</translation>
    </message>
    <message>
        <source>Ник</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Когда</source>
        <translation>When</translation>
    </message>
    <message>
        <source>Почему</source>
        <translation>Why</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Удалить навсегда</source>
        <translation>Delete for good</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Корзина пуста.</source>
        <translation>The trash is empty.</translation>
    </message>
    <message>
        <source>Удалённые контакты хранятся здесь %1 дней.</source>
        <translation>Deleted contacts are kept here for %1 days.</translation>
    </message>
    <message>
        <source>Удалить контакт навсегда? Вернуть его будет нельзя.</source>
        <translation>Delete the contact for good? It cannot be brought back.</translation>
    </message>
    <message>
        <source>Удалить навсегда контакты (%1)? Вернуть их будет нельзя.</source>
        <translation>Delete the contacts (%1) for good? They cannot be brought back.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TrayResidency</name>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>VCardReader</name>
    <message>
        <source>это не файл vCard (контакт должен начинаться строкой «BEGIN:VCARD»).</source>
        <translation>this is not a vCard file (a contact must start with the line “BEGIN:VCARD”).</translation>
    </message>
    <message>
        <source>строка не похожа на строку vCard (в ней нет двоеточия).</source>
        <translation>the line is not a vCard line (it has no colon).</translation>
    </message>
    <message>
        <source>значение длиннее 8 МБ.</source>
        <translation>the value is longer than 8 MB.</translation>
    </message>
    <message>
        <source>неизвестная кодировка «%1».</source>
        <translation>unknown character set “%1”.</translation>
    </message>
    <message>
        <source>Файл обрывается посреди последнего контакта (нет строки «END:VCARD», строка %1): контакт взят, как есть.</source>
        <translation>The file ends inside its last contact (no line “END:VCARD”, line %1): the contact was taken as it is.</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8 (%1).</source>
        <translation>the text is not in UTF-8 (%1).</translation>
    </message>
    <message>
        <source>значение длиннее 8 МБ</source>
        <translation>the value is longer than 8 MB</translation>
    </message>
    <message>
        <source>Не прочитано и не сохранено ещё свойств: %1.</source>
        <translation>Further properties not read and not kept: %1.</translation>
    </message>
    <message>
        <source>Свойство %1 в строке %2 не прочитано и не сохранено: %3</source>
        <translation>The property %1 on line %2 was not read and not kept: %3</translation>
    </message>
</context>
</TS>