// A small selection list built on the base form: how it closes, with OK on a current row and
// cancelled otherwise.
#include "FSelection_Aide.h"
#include "ComposantsComplement.h"
#include "Query.h"
#include "ScratchDatabase.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives every test its own scratch database holding two communes. The connection is declared after
// the database file it comes from, so it is destroyed first.
class SelectionAide : public ::testing::Test {
protected:
    ScratchDatabase fichier{{QStringLiteral("CREATE TABLE COMMUNES (CODE VARCHAR(5), NOM VARCHAR(40))"),
        QStringLiteral("INSERT INTO COMMUNES VALUES ('69001', 'Lyon')"), QStringLiteral("INSERT INTO COMMUNES VALUES ('13001', 'Marseille')")}};
    std::unique_ptr<TDatabase> base = fichier.connect();

    // Opens the list on two rows, or on none when vide is true, and returns it shown and active.
    // The window keeps a raw pointer to the fixture's connection, so it must not outlive the test.
    std::unique_ptr<TFrmSelection_Aide> Selection(bool vide)
    {
        auto fiche = std::make_unique<TFrmSelection_Aide>();
        fiche->QrSelect->SetDatabase(base.get());
        // The false condition keeps the same columns and gives no row, so the two kinds of list
        // differ only by having a current row.
        fiche->QrSelect->SetSQL(
            vide ? QStringLiteral("SELECT CODE, NOM FROM COMMUNES WHERE 1 = 0") : QStringLiteral("SELECT CODE, NOM FROM COMMUNES"));
        fiche->OuvrirSelection();
        fiche->show();
        // Shortcuts fire only in the active window, so a key sent before activation would be lost.
        EXPECT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
        // QDialog starts at Rejected, which is 0. With -1, a gesture that never closes the window
        // cannot pass for a cancel.
        fiche->setResult(-1);
        return fiche;
    }
};

TEST_F(SelectionAide, ClosesWithTheAnswerOfEachGesture)
{
    using Geste = std::function<void(TFrmSelection_Aide&)>;
    const Geste valider = [](TFrmSelection_Aide& f) { f.ActValider->trigger(); };
    const Geste annuler = [](TFrmSelection_Aide& f) { f.ActAnnuler->trigger(); };
    const Geste entree = [](TFrmSelection_Aide& f) { QTest::keyClick(f.DbgListe, Qt::Key_Return); };
    const Geste echap = [](TFrmSelection_Aide& f) { QTest::keyClick(&f, Qt::Key_Escape); };
    const Geste ctrlA = [](TFrmSelection_Aide& f) { QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier); };
    // Sends a plain click before the double click, as a real mouse does, on the second row.
    // visualRect answers in viewport coordinates, which is why both events go to the viewport and
    // not to the grid.
    const Geste doubleClic = [](TFrmSelection_Aide& f) {
        const QRect ligne = f.DbgListe->visualRect(f.DbgListe->model()->index(1, 0));
        QTest::mouseClick(f.DbgListe->viewport(), Qt::LeftButton, {}, ligne.center());
        QTest::mouseDClick(f.DbgListe->viewport(), Qt::LeftButton, {}, ligne.center());
    };
    struct Cas {
        const char* geste;
        Geste faire;
        bool vide;
        int resultat;
    };
    // Validating gives Accepted only with a current row: on the empty list the same gesture
    // cancels. Ctrl+A is expected to close the list just as ANNULER and Escape do.
    for (const Cas& cas : {Cas{"VALIDER on a row", valider, false, QDialog::Accepted}, Cas{"VALIDER on no row", valider, true, QDialog::Rejected},
             Cas{"Enter on the grid", entree, false, QDialog::Accepted}, Cas{"Enter on an empty grid", entree, true, QDialog::Rejected},
             Cas{"double click", doubleClic, false, QDialog::Accepted}, Cas{"ANNULER", annuler, false, QDialog::Rejected},
             Cas{"Escape", echap, false, QDialog::Rejected}, Cas{"Ctrl+A", ctrlA, false, QDialog::Rejected}}) {
        SCOPED_TRACE(cas.geste);
        // A new window for each case, so neither the result nor the visibility of the previous one
        // carries over.
        auto fiche = Selection(cas.vide);
        cas.faire(*fiche);
        EXPECT_EQ(fiche->result(), cas.resultat);
        EXPECT_FALSE(fiche->isVisible());
    }
}

TEST_F(SelectionAide, DoubleClickKeepsTheRowClicked)
{
    auto fiche = Selection(false);
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Sélection"));
    EXPECT_EQ(fiche->size(), QSize(837, 508));
    // The query has no ORDER BY, so the test relies on the rows coming back in insertion order:
    // index 1 is Marseille.
    const QRect ligne = fiche->DbgListe->visualRect(fiche->DbgListe->model()->index(1, 0));
    QTest::mouseClick(fiche->DbgListe->viewport(), Qt::LeftButton, {}, ligne.center());
    // The single click has already moved the current record to the last of the two rows, which
    // turns "next" off and "first" on.
    EXPECT_FALSE(fiche->Navigation.BtnNext->isEnabled());
    EXPECT_TRUE(fiche->Navigation.BtnFirst->isEnabled());
    QTest::mouseDClick(fiche->DbgListe->viewport(), Qt::LeftButton, {}, ligne.center());
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    EXPECT_EQ(fiche->QrSelect->FieldByName(QStringLiteral("NOM")).AsString(), QStringLiteral("Marseille"));
}

TEST_F(SelectionAide, TheButtonsOfAListReadByPacketsReadNoMoreThanItShows)
{
    TFrmSelection_Aide fiche;
    fiche.QrSelect->SetDatabase(base.get());
    fiche.QrSelect->PacketRecords = 100;
    fiche.QrSelect->SetSQL(
        QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 250) SELECT I FROM N"));
    fiche.OuvrirSelection();
    // States in the order first, prior, next, last.
    const auto etats = [&] {
        std::vector<bool> e;
        for (TAdvGlowButton* b : {fiche.Navigation.BtnFirst, fiche.Navigation.BtnPrior, fiche.Navigation.BtnNext, fiche.Navigation.BtnLast})
            e.push_back(b->isEnabled());
        return e;
    };
    EXPECT_EQ(etats(), (std::vector<bool>{false, false, true, true}));
    // Working out that "next" and "last" are enabled must not read ahead: still one packet, not
    // 250 rows.
    EXPECT_EQ(fiche.QrSelect->FetchedCount(), 100);
    // On the last row read so far, more rows wait: "next" still leads somewhere.
    fiche.QrSelect->SetRecNo(100);
    EXPECT_EQ(etats(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(fiche.QrSelect->FetchedCount(), 100);
    // Going to the last row has to read the 150 rows still waiting, and only then do "next" and
    // "last" go off.
    fiche.Navigation.BtnLast->click();
    EXPECT_EQ(fiche.QrSelect->RecNo(), 250);
    EXPECT_EQ(etats(), (std::vector<bool>{true, true, false, false}));
}

} // namespace
