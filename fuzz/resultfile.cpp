// The result file's reader fed any bytes, as a file that a user opens may hold. Besides
// what the sanitizers catch, a file that reads must save back to exactly its own bytes
// (the reader takes back only what the writer writes; a file of the previous version,
// which is saved again in the current form, must read back as the same runs), and a
// refused file's error must name one of its lines or none; anything else aborts, so that
// libFuzzer keeps the input.

#include "results/results.h"
#include "runlog/resultfile.h"
#include "runlog/runlog.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Where two byte strings part, with a few bytes of each from there, escaped.
void reportMismatch(const QByteArray &input, const QByteArray &written)
{
    qsizetype at = 0;
    while (at < input.size() && at < written.size() && input[at] == written[at])
        ++at;
    const auto around = [at](const QByteArray &bytes) {
        const QByteArray part = bytes.mid(std::max<qsizetype>(0, at - 16), 48);
        QByteArray out;
        for (char c : part) {
            const auto u = static_cast<unsigned char>(c);
            out += (u >= 0x20 && u < 0x7F && c != '\\') ? QByteArray(1, c)
                                                       : "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        }
        return out;
    };
    std::fprintf(stderr,
                 "resultfile: the file read, but writing its runs back gives other bytes\n"
                 "  input %lld bytes, written %lld bytes, first difference at byte %lld\n"
                 "  input   from byte %lld: %s\n"
                 "  written from byte %lld: %s\n",
                 static_cast<long long>(input.size()), static_cast<long long>(written.size()),
                 static_cast<long long>(at), static_cast<long long>(std::max<qsizetype>(0, at - 16)),
                 around(input).constData(), static_cast<long long>(std::max<qsizetype>(0, at - 16)),
                 around(written).constData());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly the input's size: the sanitizers then see a read past its end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The bars' stop and the class names as the window has them, which is what the
    // program reads files with.
    const resultfile::Rules &rules = results::fileRules();
    const resultfile::Read read = resultfile::read(bytes, rules);

    if (!read.ok()) {
        // An error on a line names an existing one, or the one after the last for a file
        // cut short.
        const qsizetype lines = bytes.count('\n') + 1;
        if (read.errorLine < 0 || read.errorLine > lines) {
            std::fprintf(stderr, "resultfile: error on line %d of a file with %lld lines: %s\n", read.errorLine,
                         static_cast<long long>(lines), read.error.toUtf8().constData());
            std::abort();
        }
        return 0;
    }

    // Every run as read, twins included: the log must hold exactly what the file holds.
    runlog::RunLog log;
    for (const runlog::Run &run : read.runs)
        log.record(run);
    const QByteArray written = resultfile::write(log, rules);
    const bool current = bytes.left(bytes.indexOf('\n')) == written.left(written.indexOf('\n'));
    if (current ? written != bytes : resultfile::read(written, rules).runs != read.runs) {
        reportMismatch(bytes, written);
        std::abort();
    }
    return 0;
}
