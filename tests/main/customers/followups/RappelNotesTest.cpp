// The company's opening offers the notes list when a note's reminder falls due within three days of
// the program clock, on every note with a reminder, by due date.
#include "FNote.h"
#include "MNote.h"
#include "ModalDriver.h"
#include "RegistreFenetres.h"
#include "SuivisFixture.h"
#include "UOuvertureDossier.h"

#include <QDialog>

#include <optional>

namespace {

// Opens the company with notes due at chosen distances from the clock, then checks whether the
// question is asked and what follows the answer. The opening shows the list through
// Fenetres::NotesRappel: SetUp installs the real list, whose rows ouvrir reads, while the second
// test replaces it with a counter.
const QString QuestionRappel = QStringLiteral("Le rappel est activé pour une ou plusieurs notes clients");

struct RappelNotes : SuivisFixture {
    void SetUp() override
    {
        SuivisFixture::SetUp();
        if (HasFatalFailure())
            return;
        Fenetres::NotesRappel = AfficherNotes;
        for (const char* code : {"CL001", "CL002", "CL003"})
            client(QString::fromLatin1(code), QString::fromLatin1(code));
    }
    void TearDown() override
    {
        // The hook is global, and the second test's counter captures a local variable that no
        // longer exists once the test ends.
        Fenetres::NotesRappel = nullptr;
        SuivisFixture::TearDown();
    }
    // A note of Code due Jours days after the program clock's day; none without a reminder.
    void note(const char* Code, std::optional<int> Jours)
    {
        ParametresSql valeurs{{QStringLiteral("CLI_CODE"), QString::fromLatin1(Code)},
            {QStringLiteral("CLI_NOTE_RAPPEL"), Jours ? QStringLiteral("T") : QStringLiteral("F")},
            {QStringLiteral("CLI_NOTE_DATE_CREAT"), maintenant}};
        // Tests whether a number was given, not its value: 0 is a reminder due today, while
        // nullopt leaves the due date NULL.
        if (Jours)
            valeurs.emplace_back(QStringLiteral("CLI_NOTE_DATE_ECHEANCE"), QDateTime(maintenant.date().addDays(*Jours), QTime(0, 0)));
        inserer(QStringLiteral("CLI_NOTES"), valeurs);
    }
    // The codes the notes list showed.
    QStringList ouvrir()
    {
        QStringList lus;
        // The list is read while its window exists, then rejected so that the opening can return.
        // If no list opens, the result is empty.
        OnNextModal(QStringLiteral("FrmNote"), [&lus](QWidget* fenetre) {
            TSQuery& notes = static_cast<TFrmNote*>(fenetre)->Module->TblSuiviNote;
            for (notes.First(); !notes.Eof(); notes.Next())
                lus << notes.FieldByName(QStringLiteral("CLI_CODE")).AsString();
            static_cast<QDialog*>(fenetre)->reject();
        });
        OuvertureDossierEntreprise();
        return lus;
    }
};

} // namespace

TEST_F(RappelNotes, AReminderDueWithinThreeDaysOffersEveryReminderByDueDate)
{
    // Nine days is beyond the limit, yet this note is listed once CL002, due in three, brings up
    // the question. It is inserted first, so the expected order can only come from the due dates.
    // CL003 has no reminder and stays out.
    note("CL001", 9);
    note("CL002", 3);
    note("CL003", std::nullopt);
    messages.answer(true);
    EXPECT_EQ(ouvrir(), (QStringList{QStringLiteral("CL002"), QStringLiteral("CL001")}));
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.calls()[0].texts.mid(0, 2), (QStringList{QuestionRappel, QStringLiteral("Voulez-vous ouvrir la liste de ces notes ?")}));
}

TEST_F(RappelNotes, TheQuestionComesOnlyForADueReminderAndNoKeepsTheListClosed)
{
    int ouvertures = 0;
    Fenetres::NotesRappel = [&ouvertures](const QString&) { ++ouvertures; };
    // Day 3 is within the limit and day 4 is not; a reminder overdue by 20 days still counts. The
    // list opens only on a yes.
    const struct {
        int Jours;
        bool Oui;
        bool Question;
        int Ouvertures;
    } cas[] = {{4, true, false, 0}, {-20, false, true, 0}, {0, false, true, 0}, {3, true, true, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Jours);
        sql(QStringLiteral("DELETE FROM CLI_NOTES"));
        messages.clear();
        ouvertures = 0;
        note("CL001", c.Jours);
        // Set as a default because the first case never asks this question.
        messages.setDefaultQuestion(c.Oui);
        OuvertureDossierEntreprise();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).contains(QuestionRappel), c.Question);
        EXPECT_EQ(ouvertures, c.Ouvertures);
    }
}
