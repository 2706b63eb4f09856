/* submission_corpus_test.cpp: every input kept in the submission fuzz corpus judged again, so a
   fault the fuzzer found once stays mended. */
#include "submission_check.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(SubmissionCorpus, every_kept_input_is_judged_soundly)
{
    const QDir folder(QStringLiteral(BRENMARL_CORPUS_DIR "submission"));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << folder.path().toStdString();
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(check_submission(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), "")
            << name.toStdString();
    }
}
