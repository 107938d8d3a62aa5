// The company's opening offers the to-do list when open tasks fall due within three days of the
// program's day.
#include "DocumentsFixture.h"
#include "RegistreFenetres.h"
#include "UOuvertureDossier.h"

namespace {

struct RappelTaches : DocumentsFixture {
    int ouvertures = 0;

    void SetUp() override
    {
        DocumentsFixture::SetUp();
        // Stands in for the real list window and counts how often the opening asks for it.
        Fenetres::ListeTaches = [this] { ++ouvertures; };
    }
    void TearDown() override
    {
        // The registered function holds this, so it is removed before the test object goes.
        Fenetres::Vider();
        DocumentsFixture::TearDown();
    }
    void tache(const QString& Id, int Jours, int Statut, const QString& Terminee = QStringLiteral("F"))
    {
        // The due date is midnight, Jours days after the fixture's day: 3 gives 18 June 2026.
        inserer(QStringLiteral("NOTES"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("SUJET"), QStringLiteral("Appeler")}, {QStringLiteral("LIB_NOTE"), QStringLiteral("Banque")},
                {QStringLiteral("DATE_CREATION"), QDateTime(QDate(2026, 6, 1), QTime(9, 0))},
                {QStringLiteral("DATE_ECHEANCE"), maintenant.date().addDays(Jours).startOfDay()}, {QStringLiteral("TERMINEE"), Terminee},
                {QStringLiteral("STATUS"), Statut}, {QStringLiteral("PRIORITE"), 2}});
    }
};

const QStringList Question{QStringLiteral("Une ou plusieurs tâches arrivent à échéance dans moins de 3 jours")};

} // namespace

TEST_F(RappelTaches, OnlyOpenTasksDueWithinThreeDaysAreOffered)
{
    // Each of these fails one condition only: the first is open but due in 4 days, the second is
    // due tomorrow but finished.
    tache(QStringLiteral("0000002"), 4, 0);
    tache(QStringLiteral("0000003"), 1, 3, QStringLiteral("T"));
    OuvertureDossierEntreprise();
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());

    // Exactly 3 days is the limit and still counts, and a status of 2 does not close the task.
    tache(QStringLiteral("0000001"), 3, 2);
    for (const bool oui : {false, true}) {
        // Without this the second pass would find the question twice.
        messages.clear();
        messages.answer(oui);
        OuvertureDossierEntreprise();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), Question);
        for (const auto& appel : messages.calls()) {
            if (appel.kind == Kind::InfoAsk) {
                EXPECT_EQ(appel.texts.value(1), QStringLiteral("Voulez-vous ouvrir la liste des tâches ?"));
            }
        }
        // The counter is not reset between the passes: 0 after the no, then 1 after the yes.
        EXPECT_EQ(ouvertures, oui ? 1 : 0);
    }
}
