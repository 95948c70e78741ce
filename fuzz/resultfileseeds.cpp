// Seeds for fuzz_resultfile: a few result files as the program saves them, from runs
// drawn as the window draws them, so that the fuzzer starts from real files rather than
// having to find the header and a row whose χ² and p agree with its counts.
//
//   fuzz_resultfile_seeds FOLDER

#include "chartrun.h"
#include "layout/layout.h"
#include "results/results.h"
#include "runlog/resultfile.h"
#include "runlog/runlog.h"
#include "simulation/chart.h"
#include "simulation/sampling.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

const QDateTime LessonStart(QDate(2026, 12, 13), QTime(8, 15));

// A fair run of `cross` from `seed` after a reset, as the window draws it: finished, or
// cut short after `draws` draws. It ends `minutes` into the lesson.
runlog::Run run(int cross, std::uint64_t seed, sim::Pace pace, int minutes, int draws = layout::MaxDraws)
{
    return runlog::runOf(testing::fairRun(cross, seed, draws), pace, LessonStart.addSecs(60 * minutes));
}

runlog::RunLog logOf(const QList<runlog::Run> &runs)
{
    runlog::RunLog log;
    for (const runlog::Run &r : runs)
        log.record(r);
    return log;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make the folder\n", argv[1]);
        return 1;
    }

    using sim::Pace;
    QList<std::pair<QString, runlog::RunLog>> files;
    files.append({QStringLiteral("no-runs"), runlog::RunLog()});
    files.append({QStringLiteral("one-finished"), logOf({run(1, 1, Pace::Fast, 0)})});
    // No finished run: no pools.
    files.append({QStringLiteral("cut-short"), logOf({run(2, 2, Pace::Normal, 3, 12), run(0, 3, Pace::Fast, 5, 70)})});
    // Every cross and pace, runs cut short among finished ones, pools of one and of more.
    files.append({QStringLiteral("lesson"),
                  logOf({run(0, 11, Pace::Normal, 1), run(1, 12, Pace::Fast, 4), run(1, 13, Pace::Fast, 6, 25),
                         run(2, 14, Pace::AtOnce, 7), run(3, 15, Pace::AtOnce, 9), run(4, 16, Pace::Normal, 12),
                         run(1, 17, Pace::AtOnce, 13), run(4, 18, Pace::Fast, 15, 1), run(3, 19, Pace::AtOnce, 16)})});
    // A long lesson: larger pools, and counts of several digits.
    QList<runlog::Run> many;
    for (int i = 0; i < 40; ++i)
        many.append(run(i % 5, 100 + std::uint64_t(i), Pace::AtOnce, 2 * i, i % 7 == 3 ? 9 * i : layout::MaxDraws));
    files.append({QStringLiteral("long-lesson"), logOf(many)});

    for (const auto &[name, log] : files) {
        const QByteArray bytes = resultfile::write(log, results::fileRules());
        // A seed the reader refuses would start the fuzzer off nowhere near a real file.
        const resultfile::Read back = resultfile::read(bytes, results::fileRules());
        if (!back.ok()) {
            std::fprintf(stderr, "%s: the reader refuses it: line %d: %s\n", qPrintable(name), back.errorLine,
                         back.error.toUtf8().constData());
            return 1;
        }
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".csv"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
