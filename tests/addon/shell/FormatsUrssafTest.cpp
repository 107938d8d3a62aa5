// The date and nature-code texts of the URSSAF service.

#include "FormatsUrssaf.h"

#include <gtest/gtest.h>

namespace {

// Checks the pure text conversions used with the service: dates going out, dates coming back, and
// nature codes. A day turns into its first or last second in UTC notation, while a moment is moved
// forward by one second. No state is shared, so each test stands alone.
TEST(FormatsUrssaf, DayBoundsOfADate)
{
    const QDate date(2024, 3, 5);
    EXPECT_EQ(FormaterDateJSON(date), QStringLiteral("2024-03-05T00:00:00Z"));
    EXPECT_EQ(FormaterDateJSONInfosDdeDebut(date), QStringLiteral("2024-03-05T00:00:00Z"));
    EXPECT_EQ(FormaterDateJSONInfosDdeFin(date), QStringLiteral("2024-03-05T23:59:59Z"));
}

TEST(FormatsUrssaf, MomentIsOneSecondLaterAndPassesMidnight)
{
    struct Cas {
        QDate date;
        const char* heure;
        const char* attendu;
    };
    // The added second must carry into minutes, hours, day and year: 23:59:59 on 31 December 2024
    // becomes midnight on 1 January 2025.
    const Cas cas[] = {
        {QDate(2024, 3, 5), "10:15:59", "2024-03-05T10:16:00Z"},
        {QDate(2024, 3, 5), "10:59:59", "2024-03-05T11:00:00Z"},
        {QDate(2024, 3, 5), "08:00:00", "2024-03-05T08:00:01Z"},
        {QDate(2024, 3, 5), "23:59:59", "2024-03-06T00:00:00Z"},
        {QDate(2024, 12, 31), "23:59:59", "2025-01-01T00:00:00Z"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FormaterDateJSONTime(c.date, QString::fromLatin1(c.heure)), QString::fromLatin1(c.attendu)) << c.heure;
}

TEST(FormatsUrssaf, DateOfAnAnswer)
{
    // Only the day is kept, so an answer with or without a time part is accepted.
    EXPECT_EQ(ExtraireDateJSON(QStringLiteral("2023-07-14T00:00:00Z")), QDate(2023, 7, 14));
    EXPECT_EQ(ExtraireDateJSON(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    EXPECT_FALSE(ExtraireDateJSON(QStringLiteral("")).isValid());
}

TEST(FormatsUrssaf, NatureCodeIsTrimmedBeforeItsLeadingZeroGoes)
{
    // " 060" proves the order: if the zero were looked for first, the leading space would hide it
    // and "060" would remain. The final zero of "60" is kept.
    const std::pair<const char*, const char*> cas[] = {{" 60 ", "60"}, {"060", "60"}, {" 060", "60"}, {"10", "10"}, {"", ""}};
    for (const auto& [code, attendu] : cas)
        EXPECT_EQ(FormaterCodeNature(QString::fromLatin1(code)), QString::fromLatin1(attendu)) << code;
}

} // namespace
