// nomirad-jet-reader FILE TABLE [ROWS]: writes the table of an Access (Jet) file
// to stdout, for Nomirad to read in a process of its own (libmdb loops for
// ever on some damaged files). Its output:
//   "NOMIRAD-JET 2\n" "V <jet version>\n"
//   "C <n>\n" then n values: the column names, then n values: their kinds
//   ("counter", "integer", "real", "date", "text")
//   "R\n" then n values, for each row
// A value is "<length>:<bytes>" (UTF-8) or "-" for NULL, each ended by "\n".
// A date comes as «дд.мм.гггг» (with the time when it has one). An error
// ends it with a message on stderr and exit code 1; exit code 4 says the
// table gave fewer rows than it holds (libmdb only warns of a page it cannot
// read, and goes on as though the table ended there); exit code 5 that the
// file is cut short (it ends inside a page, or libmdb warned of pages it
// lacks): nothing it wrote is to be taken.
#include <glib.h> // first: mdbtools.h opens extern "C" around its own include of it
#include <mdbtools.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <string>
#include <thread>
#include <string>
#include <vector>

namespace {

constexpr size_t MemoBindSize = 8u << 20; // longer memo values are refused by the importer anyway
constexpr size_t TextBindSize = 4096;

void writeValue(const char *bytes, size_t length)
{
    std::printf("%zu:", length);
    std::fwrite(bytes, 1, length, stdout);
    std::fputc('\n', stdout);
}

void writeNull()
{
    std::fputs("-\n", stdout);
}

// Days since 30 December 1899, as Access keeps a date: the whole part the
// day (towards zero), the fraction the time of day, also before 1899.
std::string dateText(double value)
{
    const double wholeDays = std::trunc(value);
    double time = std::fabs(value - wholeDays);
    // Civil date from a day count (Howard Hinnant's algorithm), epoch 1970-01-01.
    long long z = static_cast<long long>(wholeDays) - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long year = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    year += month <= 2;
    char text[64];
    int seconds = static_cast<int>(std::lround(time * 86400.0));
    if (seconds >= 86400)
        seconds = 86399;
    if (seconds == 0)
        std::snprintf(text, sizeof text, "%02u.%02u.%04lld", day, month, year);
    else
        std::snprintf(text, sizeof text, "%02u.%02u.%04lld %02d:%02d:%02d", day, month, year, seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
    return text;
}

double littleEndianDouble(const void *bytes)
{
    unsigned char raw[8];
    std::memcpy(raw, bytes, 8);
    unsigned long long bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | raw[i];
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

int readTable(int argc, char **argv)
{
    const long rowLimit = argc == 4 ? std::strtol(argv[3], nullptr, 10) : -1; // the first rows only, for a preview
    MdbHandle *mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) {
        std::fprintf(stderr, "not an Access file, or it cannot be read\n");
        return 1;
    }
    struct stat status {};
    if (stat(argv[1], &status) == 0 && mdb->fmt->pg_size > 0 && status.st_size % mdb->fmt->pg_size != 0) {
        std::fprintf(stderr, "the file ends inside a page\n");
        return 5;
    }
    mdb_set_bind_size(mdb, MemoBindSize);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        std::fprintf(stderr, "the list of tables cannot be read\n");
        return 1;
    }
    MdbTableDef *table = mdb_read_table_by_name(mdb, argv[2], MDB_TABLE);
    if (!table) {
        std::fprintf(stderr, "no table \"%s\"\n", argv[2]);
        return 3;
    }
    mdb_read_columns(table);
    mdb_rewind_table(table);
    const unsigned count = table->num_cols;
    std::vector<std::vector<char>> buffers(count);
    std::vector<int> lengths(count);
    std::vector<int> types(count);
    std::printf("NOMIRAD-JET 2\nV %u\nC %u\n", mdb->f->jet_version, count);
    for (unsigned i = 0; i < count; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        types[i] = column->col_type;
        const bool memo = column->col_type == MDB_MEMO || column->col_type == MDB_OLE;
        buffers[i].assign(memo ? MemoBindSize + 1 : TextBindSize + 1, 0);
        mdb_bind_column(table, int(i) + 1, buffers[i].data(), &lengths[i]);
        writeValue(column->name, std::strlen(column->name));
    }
    for (unsigned i = 0; i < count; ++i) {
        const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, i));
        const char *kind = "text";
        if (column->is_long_auto)
            kind = "counter";
        else if (column->col_type == MDB_BOOL || column->col_type == MDB_BYTE || column->col_type == MDB_INT
                 || column->col_type == MDB_LONGINT)
            kind = "integer";
        else if (column->col_type == MDB_FLOAT || column->col_type == MDB_DOUBLE)
            kind = "real";
        else if (column->col_type == MDB_DATETIME)
            kind = "date";
        writeValue(kind, std::strlen(kind));
    }
    std::vector<MdbField> fields(count);
    long rows = 0;
    for (; (rowLimit < 0 || rows < rowLimit) && mdb_fetch_row(table); ++rows) {
        std::fputs("R\n", stdout);
        // The raw row again, for the dates libmdb would format wrongly.
        int start = 0;
        size_t size = 0;
        bool cracked = false;
        for (unsigned i = 0; i < count; ++i) {
            if (types[i] == MDB_DATETIME) {
                if (!cracked) {
                    cracked = mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) == 0
                              && mdb_crack_row(table, start, size, fields.data()) > 0;
                }
                const MdbField *field = cracked ? &fields[i] : nullptr; // in the table's column order
                if (field && !field->is_null && field->siz == 8) {
                    const std::string text = dateText(littleEndianDouble(field->value));
                    writeValue(text.data(), text.size());
                    continue;
                }
            }
            if (lengths[i] <= 0 && buffers[i][0] == 0) {
                // libmdb leaves a NULL and an empty text alike: empty either way.
                writeNull();
                continue;
            }
            writeValue(buffers[i].data(), std::strlen(buffers[i].data()));
        }
    }
    std::fflush(stdout);
    const unsigned long held = table->num_rows;
    if (rowLimit < 0 && static_cast<unsigned long>(rows) < held) {
        std::fprintf(stderr, "%ld of %lu rows read\n", rows, held);
        return 4;
    }
    mdb_free_tabledef(table);
    mdb_close(mdb);
    return std::ferror(stdout) ? 1 : 0;
}

// libmdb only warns on stderr of the pages a file cut short lacks, and goes
// on with what it has: its warnings pass through here on their way out, and
// one of those makes the reading fail.
class WarningWatch {
public:
    WarningWatch()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        m_stderr = dup(2);
        dup2(ends[1], 2);
        close(ends[1]);
        m_relay = std::thread([this, from = ends[0]] {
            char buffer[4096];
            std::string seen;
            for (ssize_t n; (n = read(from, buffer, sizeof buffer)) > 0;) {
                [[maybe_unused]] const ssize_t written = write(m_stderr, buffer, size_t(n));
                seen.append(buffer, size_t(n));
                for (const char *damage :
                     {"beyond EOF", "full page", "reading page", "Unable to read page", "incorrect memo length"})
                    if (seen.find(damage) != std::string::npos)
                        m_damaged = true;
                if (seen.size() > 256)
                    seen.erase(0, seen.size() - 64); // a warning cut in two is still found
            }
            close(from);
        });
    }
    // True when a warning said the file lacks some of its pages.
    bool finish()
    {
        if (!m_relay.joinable())
            return false;
        std::fflush(stderr);
        dup2(m_stderr, 2); // the pipe's last writer closes: the relay ends
        m_relay.join();
        close(m_stderr);
        return m_damaged;
    }

private:
    int m_stderr = -1;
    std::thread m_relay;
    std::atomic_bool m_damaged = false;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: nomirad-jet-reader FILE TABLE [ROWS]\n");
        return 2;
    }
    WarningWatch warnings;
    const int code = readTable(argc, argv);
    std::fflush(stdout);
    if (warnings.finish()) {
        std::fprintf(stderr, "the file ends inside a page: pages of it are missing\n");
        return 5;
    }
    return code;
}
