# The English texts, by Russian source text. Run after lupdate:
#   python3 translations/english.py translations/nomirad_en.ts
# fills in every source text found here and leaves the rest unfinished.
import sys
import xml.etree.ElementTree as ET

ENGLISH = {
    # CardDAV sync
    'Синхронизация контактов': 'Contact sync',
    'Сервер:': 'Server:',
    'https://dav.example.org/': 'https://dav.example.org/',
    'Адрес сервера CardDAV, своей учётной записи на нём или адресной книги': 'The address of the CardDAV server, of your account on it or of an address book',
    'Пользователь:': 'User:',
    'Пароль:': 'Password:',
    'Хранится в хранилище паролей рабочего стола, не в файле настроек': 'Kept in the desktop’s password store, not in the settings file',
    'Найти адресные книги': 'Find address books',
    'Адресная книга:': 'Address book:',
    'Отключить': 'Stop syncing',
    'OK': 'OK',
    'Синхронизируется файл «%1»; другие файлы остаются только на этом компьютере.': 'The file “%1” is synced; other files stay on this computer only.',
    'Укажите адрес сервера и имя пользователя.': 'Enter the server’s address and the user name.',
    'Сервер ищет адресные книги…': 'Asking the server for address books…',
    'У этого пользователя на сервере нет адресных книг.': 'This user has no address books on the server.',
    'Адресных книг на сервере: %1.': 'Address books on the server: %1.',
    'Адрес без https: пароль и контакты пойдут по сети незашифрованными.': 'The address is not https: the password and the contacts will cross the network unencrypted.',
    'Выберите адресную книгу: нажмите «Найти адресные книги».': 'Choose an address book: click “Find address books”.',
    'Введите пароль.': 'Enter the password.',
    'На этом компьютере нет хранилища паролей, и Nomirad не записывает пароль в файл: он будет спрошен один раз при каждом запуске.': 'This computer has no password store, and Nomirad does not write the password to a file: it will be asked for once every run.',
    'карточка с сервера': 'a card from the server',
    'Карточка с сервера пуста.': 'A card from the server is empty.',
    'Синхронизация прервана.': 'Sync interrupted.',
    'Сертификат сервера %1 не заверен теми, кому доверяет система. Отпечаток SHA-256: %2.': 'The certificate of the server %1 is not signed by anyone the system trusts. SHA-256 fingerprint: %2.',
    'он не ответил за %1 с': 'it did not answer within %1 s',
    'Сервер %1 недоступен: %2.': 'The server %1 cannot be reached: %2.',
    'Сервер перенаправляет на другой адрес («%1»): укажите этот адрес сами, если доверяете ему.': 'The server redirects to another address (“%1”): enter that address yourself if you trust it.',
    'Сервер перенаправляет запросы по кругу.': 'The server redirects requests in a circle.',
    'Сервер не принял имя пользователя или пароль.': 'The server did not accept the user name or the password.',
    'Сервер не разрешает этому пользователю доступ к «%1».': 'The server does not let this user reach “%1”.',
    'На сервере нет «%1»: адресную книгу удалили или переместили.': 'The server has no “%1”: the address book was deleted or moved.',
    'Ошибка на сервере (код %1). Повторим позже.': 'Error on the server (code %1). Will try again later.',
    'Сервер ответил на запрос к «%1» кодом %2.': 'The server answered the request to “%1” with code %2.',
    'Сервер прислал ответ, который не удаётся разобрать (%1).': 'The server sent an answer that cannot be read (%1).',
    'Синхронизировать': 'Sync',
    'Получить изменения контактов с сервера и отправить свои': 'Get the contacts’ changes from the server and send yours',
    'Контакт «%1» изменили и здесь, и на сервере после прошлой синхронизации. Ваши изменения не потеряны: сохраните ещё раз, чтобы отправить их на сервер поверх, или отмените их, чтобы взять то, что записано на сервере.': 'The contact “%1” was changed both here and on the server since the last sync. Your changes are not lost: save again to send them over the server’s, or cancel them to take what the server has.',
    'Отменить': 'Cancel',
    'Решить позже': 'Decide later',
    'Синхронизация контактов с сервером CardDAV…': 'Sync the contacts with a CardDAV server…',
    'Синхронизация контактов с сервером CardDAV': 'Sync the contacts with a CardDAV server',
    'Синхронизация…': 'Sync…',
    'Сертификат сервера %1 не заверен теми, кому доверяет система: это может быть чужой сервер, выдающий себя за ваш.': 'The certificate of the server %1 is not signed by anyone the system trusts: it may be someone else’s server posing as yours.',
    'Отпечаток SHA-256 его сертификата:\n%1\n\nДоверяйте ему, только если он совпадает с отпечатком, который показывает сам сервер.': 'The SHA-256 fingerprint of its certificate:\n%1\n\nTrust it only if it matches the fingerprint the server itself shows.',
    'Доверять этому серверу': 'Trust this server',
    'Не доверять': 'Do not trust',
    '%1 мин.': '%1 min',
    'Пароль пользователя «%1» на сервере %2:': 'The password of the user “%1” on the server %2:',
    'нужен пароль: выберите «Синхронизировать» в меню значка.': 'a password is needed: choose “Sync” in the icon’s menu.',
    'Следующая попытка через %1.': 'Next try in %1.',
    'Синхронизация с сервером не удалась: %1': 'Syncing with the server failed: %1',
    'Поиск': 'Search',
    'Очистить поиск': 'Clear the search',
    'Группа': 'Group',
    '%1 (со следующего запуска)': '%1 (from the next start)',
    'Контакт «%1» изменили и здесь, и на сервере после прошлой синхронизации. Какой вариант оставить?': 'The contact “%1” was changed both here and on the server since the last sync. Which one should stay?',
    '«Решить позже» оставляет оба варианта как есть до следующей синхронизации.': '“Decide later” leaves both as they are until the next sync.',
    'Оставить здешний и отправить на сервер': 'Keep this one and send it to the server',
    'Взять с сервера': 'Take the server’s',
    '(пусто)': '(empty)',
    '%1: здесь %2, на сервере %3': '%1: here %2, on the server %3',
    'Контакты остаются в файле. Чтобы ввести пароль заново, выберите «Синхронизировать» в меню значка Nomirad. Ждут отправки: %1.': 'The contacts stay in the file. To give the password again, choose “Sync” in the menu of the Nomirad icon. Waiting to be sent: %1.',
    'Контакты остаются в файле; Nomirad повторит попытку сам. Ждут отправки: %1.': 'The contacts stay in the file; Nomirad will try again by itself. Waiting to be sent: %1.',
    'Контакты остаются в файле; сам Nomirad больше не пробует. Когда всё будет готово, выберите «Синхронизировать» в меню значка Nomirad. Ждут отправки: %1.': 'The contacts stay in the file; Nomirad does not try again by itself. When everything is ready, choose “Sync” in the menu of the Nomirad icon. Waiting to be sent: %1.',
    'Чтобы попробовать снова, выберите «Синхронизировать».': 'To try again, choose “Sync”.',
    'Данные синхронизации в этом файле записаны другой версией Nomirad (формат %1, эта версия знает формат %2): синхронизируйте файл той версией или обновите Nomirad.': 'The sync data in this file was written by another version of Nomirad (format %1; this version knows format %2): sync the file with that version or update Nomirad.',
    'Синхронизация с «%1»': 'Sync with “%1”',
    ': идёт…': ': running…',
    ': %1': ': %1',
    'Ждут отправки: %1': 'Waiting to be sent: %1',
    # Contacts in and out, the first start, Access files
    'Кодировка текста:': 'Text encoding:',
    '«%1» сделан в Access 97: его текст хранится в кодировке той Windows, в которой его вели. Выберите кодировку, в которой имена ниже читаются правильно.': '“%1” was made in Access 97: its text is kept in the code page of the Windows it was kept on. Choose the one in which the names below read right.',
    'Windows-1251 (кириллица)': 'Windows-1251 (Cyrillic)',
    'Windows-1252 (западноевропейская)': 'Windows-1252 (Western European)',
    'CP866 (DOS, кириллица)': 'CP866 (DOS, Cyrillic)',
    'Чтение файла Access «%1»…': 'Reading the Access file “%1”…',
    'Не удаётся преобразовать файл Access «%1»: %2.': 'Cannot convert the Access file “%1”: %2.',
    'Не удаётся записать файл «%1»: %2.': 'Cannot write the file “%1”: %2.',
    'Не удаётся прочитать файл «%1»: это папка.': 'Cannot read the file “%1”: it is a folder.',
    'Не удаётся прочитать файл «%1»: %2.': 'Cannot read the file “%1”: %2.',
    'Импорт отменён: база осталась как была.': 'Import cancelled: the database is as it was.',
    'Добавлено контактов: %1.': 'Contacts added: %1.',
    'Пропущено точных копий контактов, которые уже есть в базе: %1.': 'Skipped as exact copies of contacts already in the database: %1.',
    'Пропущено пустых контактов (без единого значения): %1.': 'Skipped as empty (not a single value): %1.',
    'В таблице нет полей «%1»: их значения не перенесены.': 'The table has no fields “%1”: their values were not taken.',
    'Файл «%1», строка %2: %3': 'File “%1”, line %2: %3',
    'Не удаётся прочитать файл «%1»: %2': 'Cannot read the file “%1”: %2',
    'Ник': 'Nickname',
    'Отчество': 'Patronymic',
    'В базе нет таблицы контактов «%1».': 'The database has no contact table “%1”.',
    'Текст (*.txt)': 'Text (*.txt)',
    'vCard (*.vcf)': 'vCard (*.vcf)',
    'CSV (*.csv)': 'CSV (*.csv)',
    'Экспорт контактов': 'Export contacts',
    'Контакты.txt': 'Contacts.txt',
    'Экспорт контактов…': 'Exporting contacts…',
    'База контактов открыта только для чтения: импортировать в неё нельзя.': 'The contacts database is open read-only: nothing can be imported into it.',
    'файл пуст.': 'the file is empty.',
    'в первой строке нет ни одного известного названия столбца (например, «NikName», «Family», «Given Name», «First Name»).': 'the first line names no known column (such as “NikName”, “Family”, “Given Name”, “First Name”).',
    'строка длиннее 8 МБ.': 'the line is longer than 8 MB.',
    'значение длиннее 8 МБ.': 'the value is longer than 8 MB.',
    'кавычка, открытая в этой строке, не закрыта до конца файла.': 'a quote opened on this line is not closed before the end of the file.',
    'Не удаётся создать базу контактов «%1»: %2.': 'Cannot create the contacts database “%1”: %2.',
    'такой файл уже есть, и Nomirad не пишет поверх него': 'that file exists, and Nomirad does not write over it',
    'не удаётся создать папку «%1»': 'cannot create the folder “%1”',
    'Папка новой базы:': 'Folder of the new database:',
    'Выбрать…': 'Choose…',
    'Создать пустую базу': 'Create an empty database',
    'Импортировать…': 'Import…',
    'Новая база из файла vCard (.vcf) или CSV': 'A new database from a vCard (.vcf) or CSV file',
    'Базы контактов нет: Nomirad искал её здесь:\n%1\n\nСоздайте пустую базу или новую базу из файла другой программы (vCard .vcf или CSV).': 'There is no contacts database: Nomirad looked for it here:\n%1\n\nCreate an empty database, or a new one from another program’s file (vCard .vcf or CSV).',
    'Папка новой базы контактов': 'Folder of the new contacts database',
    'Импорт контактов': 'Import contacts',
    'Контакты (*.vcf *.vcard *.csv);;vCard (*.vcf *.vcard);;CSV (*.csv);;Все файлы (*)': 'Contacts (*.vcf *.vcard *.csv);;vCard (*.vcf *.vcard);;CSV (*.csv);;All files (*)',
    'Импорт контактов из «%1»…': 'Importing contacts from “%1”…',
    'чтение дало не то, что ожидалось': 'reading gave something unexpected',
    'Не удаётся прочитать файл Access «%1»: %2.': 'Cannot read the Access file “%1”: %2.',
    'чтение оборвалось': 'reading stopped half-way',
    'отменено': 'cancelled',
    'файл повреждён: чтение не кончается': 'the file is damaged: reading does not end',
    'файл повреждён: чтение зависло': 'the file is damaged: reading hangs',
    'файл повреждён (чтение прервалось)': 'the file is damaged (reading broke off)',
    'в нём нет таблицы «Nomirad»': 'it has no table “Nomirad”',
    'это не файл Access или он повреждён': 'it is not an Access file, or it is damaged',
    ' (Access)': ' (Access)',
    ' (Access %1)': ' (Access %1)',
    'Не удаётся прочитать файл Access «%1»: не запускается nomirad-jet-reader (%2).': 'Cannot read the Access file “%1”: nomirad-jet-reader does not start (%2).',
    'в таблице «Nomirad» меньше двух столбцов': 'the table “Nomirad” has fewer than two columns',
    'Импорт…': 'Import…',
    'Добавить контакты из файла vCard или CSV': 'Add contacts from a vCard or CSV file',
    'Записано контактов: %1 (%2)': 'Contacts written: %1 (%2)',
    'База контактов: %1': 'Contacts database: %1',
    'База контактов: %1 (файл Access, только для чтения)': 'Contacts database: %1 (an Access file, read-only)',
    'Создать базу контактов': 'Create a contacts database',
    'База контактов (*.mdb);;Все файлы (*)': 'Contacts database (*.mdb);;All files (*)',
    'Открыть базу контактов': 'Open a contacts database',
    'База контактов (*.mdb *.sqlite *.db);;Все файлы (*)': 'Contacts database (*.mdb *.sqlite *.db);;All files (*)',
    '«%1» — база контактов Access, из Windows-версии программы. Nomirad показывает её только для чтения.': '“%1” is an Access contacts database, from the Windows version of the program. Nomirad shows it read-only.',
    'Преобразовать её в базу Nomirad, в которой контакты можно менять? Файл Access останется рядом нетронутым, под именем «%1».': 'Convert it into a Nomirad database, in which contacts can be changed? The Access file stays beside it, untouched, named “%1”.',
    'Преобразовать': 'Convert',
    'Только просмотр': 'View only',
    'Отмена…': 'Cancelling…',
    'это не файл vCard (контакт должен начинаться строкой «BEGIN:VCARD»).': 'this is not a vCard file (a contact must start with the line “BEGIN:VCARD”).',
    'строка не похожа на строку vCard (в ней нет двоеточия).': 'the line is not a vCard line (it has no colon).',
    'неизвестная кодировка «%1».': 'unknown character set “%1”.',

    # Search
    "Найти…": "Find…",
    "Найти контакт по любому полю": "Find a contact by any field",
    "Найти: ник, фамилия, телефон, почта…": "Find: nickname, family name, phone, e-mail…",
    "Поиск не удался: его файл в папке кэша не читается. Попробуйте ещё раз.":
        "The search failed: its file in the cache folder cannot be read. Please try again.",
    "Поиск читает файл базы контактов, а его удалили или заменили другим, пока он был открыт здесь: список остался как был.":
        "The search reads the contacts database file, but it was deleted or replaced while open here: the list was left as it was.",
    # About box
    "О программе..": "About...",
    "Версия:": "Version:",
    "Автор: ": "Author: ",
    "Закрыть": "Close",
    # Add contact dialog
    "Добавить": "Add",
    "Имя": "Name",
    "Группа": "Group",
    "Отмена": "Cancel",
    "Введи имя": "Enter a name",
    # Browse page
    "Данные": "Details",
    "Фамилия": "Family name",
    "Очество": "Patronymic",
    "Сотовый номер": "Mobile number",
    "Домашний номер": "Home number",
    "Почтовый адрес": "E-mail address",
    "Номер ICQ": "ICQ number",
    "Домашний адрес": "Home address",
    "День рождения": "Birthday",
    "Группы записей": "Groups",
    "Список контактов": "Contact list",
    # Contact store
    "Контакта «%1» в базе больше нет: под его номером другая программа записала контакт «%2». Показано то, что в базе сейчас.":
        "Contact “%1” is no longer in the database: another program has written contact “%2” under its number. What the database holds now is shown.",
    "Другая программа убрала из таблицы «%1» поле «%2», пока база была открыта здесь. Nomirad показывает его пустым и ничего в него не записывает.":
        "Another program removed the field “%2” from the table “%1” while the database was open here. Nomirad shows it empty and writes nothing into it.",
    "Другая программа убрала из таблицы «%1» поля «%2», пока база была открыта здесь. Nomirad показывает их пустыми и ничего в них не записывает.":
        "Another program removed the fields “%2” from the table “%1” while the database was open here. Nomirad shows them empty and writes nothing into them.",
    "Контакт %1 удалила другая программа после того, как база была открыта здесь: его данных в базе больше нет. Запись можно удалить в редакторе.":
        "Another program deleted the contact %1 after the database was opened here: its data is no longer in the database. The record can be deleted in the editor.",
    "Контакты %1 удалила другая программа после того, как база была открыта здесь: их данных в базе больше нет. Записи можно удалить в редакторе.":
        "Another program deleted the contacts %1 after the database was opened here: their data is no longer in the database. The records can be deleted in the editor.",
    # Database
    "Не удаётся открыть базу контактов «%1»: %2.": "Cannot open the contact database “%1”: %2.",
    "такого файла нет": "there is no such file",
    "это папка, а не файл базы": "it is a folder, not a database file",
    "это канал, устройство или сокет, а не файл базы": "it is a pipe, a device or a socket, not a database file",
    "файл не читается (%1)": "the file cannot be read (%1)",
    "файл пуст": "the file is empty",
    "это база Microsoft Access, а эта версия Nomirad открывает только базы контактов SQLite 3":
        "it is a Microsoft Access database, and this version of Nomirad opens only SQLite 3 contact databases",
    "это не файл базы данных (нужна база контактов SQLite 3)": "it is not a database file (an SQLite 3 contact database is needed)",
    "файл базы обрезан": "the database file is cut short",
    "файл базы повреждён: в его заголовке невозможный размер страницы (%1)":
        "the database file is damaged: its header gives an impossible page size (%1)",
    "База контактов занята другой программой. Попробуйте ещё раз через минуту.":
        "Another program is using the contact database. Try again in a minute.",
    "Не удаётся открыть базу контактов «%1»: файл повреждён (%2).": "Cannot open the contact database “%1”: the file is damaged (%2).",
    "Нет соединения с базой контактов.": "There is no connection to the contact database.",
    "Файл базы контактов удалён или заменён другим, пока был открыт здесь. Изменения не сохранены.":
        "The contact database file was deleted or replaced while it was open here. The changes were not saved.",
    "Файл базы контактов достиг предела размера файлов, заданного для этой программы (ulimit -f). Изменения не сохранены, набранное осталось в окне: сократите значение или запустите Nomirad без этого предела.":
        "The contact database file has reached the file size limit set for this program (ulimit -f). The changes were not saved and what you typed is still in the window: shorten the value or run Nomirad without that limit.",
    "На диске не хватает места для базы контактов. Освободите место и сохраните ещё раз.":
        "There is not enough disk space for the contact database. Free some space and save again.",
    "Файл базы контактов нельзя изменить (он или его папка только для чтения). Изменения не сохранены.":
        "The contact database file cannot be changed (it or its folder is read-only). The changes were not saved.",
    "Значение не подходит к типу поля в базе контактов. Исправьте его или отмените правку.":
        "The value does not fit the field's type in the contact database. Correct it or cancel the edit.",
    "Значение нарушает правило таблицы контактов (например, такой номер уже есть). Исправьте его или отмените правку.":
        "The value breaks a rule of the contact table (for example, that number is already taken). Correct it or cancel the edit.",
    "Значение слишком велико для базы контактов. Сократите его или отмените правку.":
        "The value is too large for the contact database. Shorten it or cancel the edit.",
    "Не удаётся прочитать или записать файл базы контактов. Проверьте, доступен ли он, и попробуйте ещё раз.":
        "The contact database file cannot be read or written. Check that it is available and try again.",
    "Другая программа изменила таблицу контактов: в ней нет таблицы или поля, с которыми работает Nomirad. Перезапустите Nomirad.":
        "Another program changed the contact table: a table or field Nomirad works with is missing. Restart Nomirad.",
    "Ошибка базы контактов.": "Contact database error.",
    "Таблица контактов не открыта.": "The contact table is not open.",
    "База контактов не открыта.": "The contact database is not open.",
    "В таблице «%1» нет номеров строк (это таблица WITHOUT ROWID, или её собственные столбцы названы rowid, _rowid_ и oid), и контакты в ней нельзя различить для правки":
        "The table “%1” has no row numbers (it is a WITHOUT ROWID table, or its own columns are named rowid, _rowid_ and oid), so its contacts cannot be told apart for editing",
    "Контакта номер %1 нет: в таблице %2 контактов. Выберите контакт в списке ещё раз.":
        "There is no contact number %1: the table has %2 contacts. Pick the contact in the list again.",
    "Нет поля номер %1: в таблице %2 полей.": "There is no field number %1: the table has %2 fields.",
    "В таблице нет контактов.": "The table has no contacts.",
    "Контакт «%1» удалила другая программа, и изменить его нельзя. Его можно убрать отсюда (удалить запись).":
        "Another program deleted the contact “%1”, so it cannot be changed. It can be removed from here (delete the record).",
    "Файл базы контактов «%1» удалён или заменён другим, пока Nomirad работал с ним: из него больше ничего не читается и в него ничего не записывается.":
        "The contact database file “%1” was deleted or replaced while Nomirad was working with it: nothing more is read from it or written to it.",
    "Контакт «%1» не сохранён.": "The contact “%1” was not saved.",
    "%1 Поля «%2» больше нет в таблице «%3»: другая программа изменила таблицу, пока она была открыта здесь. Сотрите набранное в этом поле, чтобы сохранить остальное, или отмените правку.":
        "%1 The field “%2” is no longer in the table “%3”: another program changed the table while it was open here. Clear what you typed in that field to save the rest, or cancel the edit.",
    "Контакт «%1» изменила другая программа, пока он был открыт здесь. Ваши изменения не потеряны: сохраните ещё раз, чтобы записать их поверх, или отмените их, чтобы увидеть то, что записала другая программа.":
        "Another program changed the contact “%1” while it was open here. Your changes are not lost: save again to write them over it, or cancel them to see what the other program wrote.",
    "Контакт «%1» удалила другая программа. Ваши изменения не потеряны: сохраните ещё раз, чтобы вернуть его новым контактом, или отмените их, чтобы убрать его отсюда.":
        "Another program deleted the contact “%1”. Your changes are not lost: save again to bring it back as a new contact, or cancel them to remove it from here.",
    "Контакт «%1» не удалён.": "The contact “%1” was not deleted.",
    "Контакт изменила или удалила другая программа, пока он был открыт здесь; он не удалён.":
        "Another program changed or deleted the contact while it was open here; it was not deleted.",
    "База контактов открыта только для чтения": "The contact database is open read-only",
    # Data-aware controls
    "Здесь показано начало значения: в нём %1 символов. Ctrl+C копирует его целиком, изменить его можно в таблице на странице «Редактор».":
        "This is the beginning of a value of %1 characters. Ctrl+C copies all of it; it can be changed in the table on the “Editor” page.",
    "Значение из %1 символов показано здесь только для чтения. Выделенное копируется как есть, изменить значение можно в таблице на странице «Редактор».":
        "This value of %1 characters is shown here read-only. The selection is copied as it is; the value can be changed in the table on the “Editor” page.",
    # Desktop
    "Не удаётся записать файл автозапуска %1: %2.": "Cannot write the autostart file %1: %2.",
    "Не удаётся удалить файл автозапуска %1: %2.": "Cannot delete the autostart file %1: %2.",
    "Произошла непредвиденная ошибка.": "An unexpected error occurred.",
    "Не удаётся прочитать настройки Nomirad «%1»: это канал, устройство или сокет, а не файл настроек. Уберите его, и Nomirad создаст файл настроек заново.":
        "Cannot read the Nomirad settings “%1”: it is a pipe, a device or a socket, not a settings file. Remove it and Nomirad will create a new settings file.",
    "Не удаётся сохранить настройку «%1» в %2: файл настроек недоступен для записи.":
        "Cannot save the setting “%1” in %2: the settings file cannot be written.",
    # Editor page
    "Таблица контактов": "Contact table",
    # Main window
    "Просмотр": "Browse",
    "Редактор": "Editor",
    "&Файл": "&File",
    "Работа с файлами": "Working with files",
    "Меню Nomirad": "Nomirad menu",
    "Создать": "New",
    "Создать базу данных": "Create a database",
    "Открыть": "Open",
    "Открыть базу данных": "Open a database",
    "Экспорт": "Export",
    "Вывод выбраных записей в *.txt файл": "Write the selected records to a *.txt file",
    "Выход": "Exit",
    "Выход из программы": "Leave the program",
    "Параметры": "Options",
    "Настройки программы": "Program settings",
    "&О программе": "&About",
    "Информация о программе": "About the program",
    "Веделено: 0": "Selected: 0",
    " [только чтение]": " [read-only]",
    "Файл базы контактов «%1» удалён или заменён другим, пока Nomirad работал с ним.":
        "The contact database file “%1” was deleted or replaced while Nomirad was working with it.",
    "Откройте файл, который лежит по этому пути сейчас (несохранённые изменения останутся в окне), или работайте дальше с тем, что уже открыто, только для чтения.":
        "Open the file that is at that path now (unsaved changes stay in the window), or go on working with what is already open, read-only.",
    "Открыть заново": "Open again",
    "Nomirad работает дальше с тем, что уже открыто, только для чтения.": "Nomirad goes on with what is already open, read-only.",
    "Только чтение": "Read-only",
    "\n\nСохранить изменения ещё раз, отказаться от них или остаться в программе?":
        "\n\nSave the changes again, discard them, or stay in the program?",
    "Сохранить ещё раз": "Save again",
    "Не сохранять": "Don't save",
    "Остаться": "Stay",
    "Выделено %1": "Selected %1",
    # Options
    "запускать вместе с системой": "start with the session",
    "логотип при запуске": "splash screen at start",
    "сворачивать в трей": "minimize to tray",
    "закрывать в трей": "close to tray",
    "запускать свернутым": "start minimized",
    "убрать из панели задач": "no taskbar button",
    "поверх всех окон": "stay on top",
    "запомнить положение окна": "remember window position",
    "ллипкое окно": "sticky window",
    "Настройки": "Settings",
    "Программа": "Program",
    "зпомнить расположение окна": "remember window position",
    "липкое окно программы": "sticky window",
    "Язык программы, с её следующего запуска": "The program's language, from its next start",
    "Горячая клавиша:": "Hot key:",
    "База данных:": "Database:",
    "Установить пароль": "Set a password",
    "Старый пароль:": "Old password:",
    "Новый пароль:": "New password:",
    "Сортировка": "Sorting",
    "по алфавиту": "alphabetical",
    "по дате": "by date",
    "по позиции": "by position",
    "ОК": "OK",
    # Files
    'Ответ сервера %1 больше %2 МБ: он не принят.': 'The answer of the server %1 is larger than %2 MB: it was not taken.',
    'Не удаётся прочитать файл «%1»: это не обычный файл (канал или устройство).': 'Cannot read the file “%1”: it is not a regular file (a pipe or a device).',
    'Файл «%1» уже есть.\nЗаменить его?': 'The file “%1” already exists.\nReplace it?',
    'файл повреждён: прочитаны не все строки таблицы': 'the file is damaged: not all of the table’s rows could be read',
    'нет прав доступа': 'permission denied',
    'действие не разрешено': 'operation not permitted',
    'диск доступен только для чтения': 'the disk is read-only',
    'на диске нет места': 'no space left on the disk',
    'исчерпана дисковая квота': 'the disk quota is used up',
    'нет такого файла или папки': 'no such file or folder',
    'часть пути не папка': 'a part of the path is not a folder',
    'это папка': 'it is a folder',
    'файл больше допустимого размера': 'the file is larger than allowed',
    'ошибка ввода-вывода': 'input/output error',
    'слишком длинное имя': 'the name is too long',
    'открыто слишком много файлов': 'too many files are open',
    'запись не удалась (%1)': 'the write failed (%1)',
    'Файл обрывается посреди последнего контакта (нет строки «END:VCARD», строка %1): контакт взят, как есть.': 'The file ends inside its last contact (no line “END:VCARD”, line %1): the contact was taken as it is.',
    'байты %1 с %2-го байта значения': 'bytes %1 from byte %2 of the value',
    'текст не в кодировке UTF-8 (%1), хотя до этой строки файл был в UTF-8.': 'the text is not in UTF-8 (%1), though the file was in UTF-8 before this line.',
    'Файл не в кодировке UTF-8: он прочитан в кодировке %1 (первая такая строка: %2). Если буквы не те, сохраните файл в UTF-8 и импортируйте снова.': 'The file is not in UTF-8: it was read in the encoding %1 (the first such line: %2). If the letters are wrong, save the file in UTF-8 and import it again.',
    'текст не в кодировке UTF-8 (%1).': 'the text is not in UTF-8 (%1).',
    'Преобразовать в базу Nomirad…': 'Convert to a Nomirad database…',
    'Сделать из показанного файла Access базу Nomirad, в которой контакты можно менять': 'Make the Access file shown into a Nomirad database whose contacts can be changed',
    # Tray
    "Показать": "Show",
    "Убрать": "Hide",
    "Язык": "Language",
}


def fill(path):
    tree = ET.parse(path)
    missing = []
    for message in tree.getroot().iter("message"):
        source = message.find("source").text
        translation = message.find("translation")
        if source in ENGLISH:
            translation.text = ENGLISH[source]
            translation.attrib.pop("type", None)
        else:
            missing.append(source)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    for source in missing:
        print("not translated:", repr(source))


if __name__ == "__main__":
    fill(sys.argv[1])
