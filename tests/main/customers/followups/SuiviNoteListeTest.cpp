// The customer list's "Suivi / Note" on a company opened the program's way: the note of a customer
// without one, written by its window while the customer stays as it was, and the follow-ups list
// of the customer.
#include "FChoixSuiviNote.h"
#include "FClients.h"
#include "MClient.h"
#include "ModalDriver.h"
#include "SuivisFixture.h"
#include "RegistreFenetres.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Keeps the customer list open over a company holding one customer, CL001 DUPONT. Its tests queue
// the answers to the coming windows first, then click BtnSuivi, because a modal window holds the
// click until it is closed.
struct SuiviNoteListe : SuivisFixture {
    std::unique_ptr<TFrmClients> clients;

    void SetUp() override
    {
        // Set before the base SetUp, which replaces neither this value nor the clock that reads
        // it. The seconds are not zero, so a stamp cut to the minute would show in the note's
        // date.
        maintenant = QDateTime(QDate(2026, 6, 15), QTime(14, 20, 5));
        SuivisFixture::SetUp();
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
        // The list reaches the choice window through this global hook, so it is filled before the
        // list is used and emptied in TearDown for the next test.
        Fenetres::SuiviNoteClient = SuivreClient;
        clients = std::make_unique<TFrmClients>();
        clients->show();
    }
    void TearDown() override
    {
        // The list goes while the company is still open, as the base TearDown closes what its
        // datasets rest on.
        clients.reset();
        Fenetres::SuiviNoteClient = nullptr;
        SuivisFixture::TearDown();
    }
    static void choisir(int Choix)
    {
        // Queues the answer to the choice window: the note (1) must be the one checked at first,
        // then button 0 leads to the follow-ups and 1 to the note.
        OnNextModal(QStringLiteral("FrmChoixSuiviNote"), [Choix](QWidget* w) {
            auto* d = static_cast<TFrmChoixSuiviNote*>(w);
            EXPECT_EQ(d->RgChoixSuiviNote->checkedId(), 1);
            d->RgChoixSuiviNote->button(Choix)->click();
            ClickButton(w, QStringLiteral("BtnValider"));
        });
    }
};

} // namespace

TEST_F(SuiviNoteListe, TheNoteOfACustomerIsWrittenByItsWindowAlone)
{
    ASSERT_TRUE(clients->BtnSuivi->isEnabled());
    choisir(1);
    QString nom;
    OnNextModal(QStringLiteral("FrmAjoutModNote"), [&nom](QWidget* w) {
        nom = Control<QLabel>(w, QStringLiteral("EdCliRaisoc"))->text();
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(clients->BtnSuivi, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_EQ(nom, QStringLiteral("DUPONT"));
    // In SQL a NULL on either side makes the whole concatenation NULL, so this one comparison also
    // proves that both columns were filled.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_NOTE_RAPPEL || '|' || CLI_NOTE_DATE_CREAT FROM CLI_NOTES WHERE CLI_CODE = 'CL001'")).toString(),
        QStringLiteral("F|2026-06-15 14:20:05.0000"));
    // Saving the note must not leave the customer's own record in edit or insert.
    EXPECT_EQ(clients->Module->TblClient.State(), dsBrowse);

    // The choice given up opens nothing.
    OnNextModal(QStringLiteral("FrmChoixSuiviNote"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    QTest::mouseClick(clients->BtnSuivi, Qt::LeftButton);
    ExpectModalStepsDone();
}

TEST_F(SuiviNoteListe, TheFollowUpsOfTheCustomerOpenInTheirList)
{
    inserer(QStringLiteral("CLI_SUIV"),
        {{QStringLiteral("ID"), 3}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_RESUME"), QStringLiteral("Appel")},
            {QStringLiteral("STATUS"), 3}});
    choisir(0);
    QString titre;
    // Starts at -1 so that a window step that did not run cannot pass for an empty list.
    int lignes = -1;
    OnNextModal(QStringLiteral("FrmSuiviClient"), [&](QWidget* w) {
        titre = w->windowTitle();
        // The count is taken while the window is open, since the list's module is only known to be
        // filled at that point.
        lignes = MdClient->TblSuiviCli.RecordCount();
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(clients->BtnSuivi, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_EQ(titre, QStringLiteral("Suivi client N°CL001 - DUPONT"));
    EXPECT_EQ(lignes, 1);
}
