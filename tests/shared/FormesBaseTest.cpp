// The base forms as a derived screen finds them: one frame, their sizes, the side menu's actions
// in order with their shortcuts, the keys each handles, and the side menu's open and closed state.
#include "FAjoutDataRef.h"
#include "FHSaisieCode.h"
#include "FHSelection_Date.h"
#include "FListeDetail.h"
#include "FMessageConfValidation.h"
#include "FSelection_Aide.h"

#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Runs six base forms through tables of expectations. Each row of Bases() gives a factory, a size
// and the captions and shortcuts of the actions, which the first test compares with the shown
// form. KeysAndActions takes forms from the same rows, sends each a key or triggers an action, and
// checks which action ran, whether the form closed and with what result. The side menu test folds
// and unfolds the menu of one form and compares pictures of its first button.
struct Base {
    const char* nom;
    std::function<TCadreComplement*()> creer;
    QSize taille;
    QStringList menu;
    QStringList raccourcis; // in the menu's order
    QStringList horsMenu; // the actions defined but not listed
};

const std::vector<Base>& Bases()
{
    // Built once and returned by reference. KeysAndActions refers to these rows by position, so a
    // row inserted or moved changes the form its cases run on.
    static const std::vector<Base> bases{
        {"TFrmHSelection_Date", [] { return new TFrmHSelection_Date; }, {686, 187}, {"VALIDER", "ANNULER"}, {"", "Ctrl+A"}, {}},
        {"TFrmHSaisieCode", [] { return new TFrmHSaisieCode; }, {803, 408}, {"SAUVEGARDER", "ANNULER"}, {"Ctrl+Ins", "Ctrl+M"},
            {"SUPPRIMER", "CLÔTURER EXERCICE", "VALIDATION ECRITURES", "FERMER"}},
        {"TFrmAjoutDataRef", [] { return new TFrmAjoutDataRef; }, {866, 484}, {"SAUVEGARDER", "ANNULER", "FERMER"}, {"Ctrl+Ins", "Ctrl+M", ""},
            {"SUPPRIMER", "CLÔTURER EXERCICE", "VALIDATION ECRITURES"}},
        {"TFrmListeDetail", [] { return new TFrmListeDetail; }, {887, 505}, {"CREER", "MODIFIER", "SUPPRIMER", "FERMER"},
            {"Ctrl+Ins", "Ctrl+M", "", ""}, {"CLÔTURER EXERCICE", "VALIDATION ECRITURES"}},
        {"TFrmSelection_Aide", [] { return new TFrmSelection_Aide; }, {837, 508}, {"VALIDER", "ANNULER"}, {"", "Ctrl+A"}, {}},
        {"TFrmMessageConfValidation", [] { return new TFrmMessageConfValidation; }, {887, 280}, {"OUI", "NON"}, {"Ctrl+Ins", "Ctrl+M"},
            {"SUPPRIMER", "CLÔTURER EXERCICE", "VALIDATION ECRITURES", "FERMER"}},
    };
    return bases;
}

TEST(FormesBase, EachHasTheFrameItsSizeAndItsActions)
{
    for (const Base& base : Bases()) {
        SCOPED_TRACE(base.nom);
        // The factory returns a bare new object; the unique_ptr takes it over and deletes it at
        // the end of each pass.
        std::unique_ptr<TCadreComplement> fiche(base.creer());
        fiche->show();
        EXPECT_EQ(fiche->size(), base.taille);
        EXPECT_EQ(fiche->pnlToolbar->geometry(), QRect(0, 0, base.taille.width(), 50));
        EXPECT_EQ(fiche->imgMenu->geometry(), QRect(10, 10, 32, 32));
        EXPECT_EQ(fiche->imgMenu->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(fiche->lblTitle->pos(), QPoint(68, 12));
        // The side menu fills the height under the 50 pixel toolbar: 187 - 50 = 137 for the date
        // selection.
        EXPECT_EQ(fiche->SV->geometry(), QRect(0, 50, 190, base.taille.height() - 50));
        QStringList menu, raccourcis;
        for (TBoutonCategorie* bouton : fiche->catMenuItems->Boutons()) {
            menu << bouton->text();
            // An action without a shortcut gives an empty string, which is why the table has empty
            // entries.
            raccourcis << bouton->defaultAction()->shortcut().toString();
            EXPECT_EQ(bouton->height(), 40);
            EXPECT_EQ(bouton->width(), 190);
            EXPECT_FALSE(bouton->icon().isNull()) << bouton->text().toStdString();
        }
        EXPECT_EQ(menu, base.menu);
        EXPECT_EQ(raccourcis, base.raccourcis);
        QStringList horsMenu;
        // Every action of the list is visited and those whose caption is in the menu are dropped,
        // so what remains must match horsMenu in the order of the children.
        for (QAction* action : fiche->ActionList1->findChildren<QAction*>())
            if (!menu.contains(action->text()))
                horsMenu << action->text();
        EXPECT_EQ(horsMenu, base.horsMenu);
        // The pointer is tested first because not every form has this action; the date selection
        // lists no such caption.
        if (fiche->ActCloturerExercice) {
            EXPECT_EQ(fiche->ActCloturerExercice->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        }
    }
}

TEST(FormesBase, TheSideMenuShowsCaptionsOnlyWhileOpen)
{
    TFrmHSelection_Date fiche;
    fiche.show();
    // Taken while the menu is open, to be compared with the folded button below.
    const QImage ouvert = fiche.catMenuItems->Boutons().first()->grab().toImage();
    fiche.BasculerMenu();
    // QTRY_COMPARE keeps the event loop running until the width is reached or time runs out, so
    // the width need not change at once.
    QTRY_COMPARE(fiche.SV->width(), 50);
    // The content takes the room the menu gives up: 686 - 50 = 636 wide, and 187 - 50 = 137 high.
    EXPECT_EQ(fiche.Contenu->geometry(), QRect(50, 50, 636, 137));
    TBoutonCategorie* valider = fiche.catMenuItems->Boutons().first();
    EXPECT_EQ(valider->width(), 50);
    const QImage ferme = valider->grab().toImage();
    // The icon stays in the compact width, the caption after it is gone.
    EXPECT_EQ(ferme.copy(0, 0, 50, 40), ouvert.copy(0, 0, 50, 40));
    // Looks right of the compact width for a pixel unlike the top right corner, taken as
    // background. Without it, the comparison above would pass even if the open menu drew no
    // caption.
    bool legende = false;
    for (int x = 60; x < ouvert.width(); ++x)
        for (int y = 0; y < ouvert.height(); ++y)
            legende = legende || ouvert.pixelColor(x, y) != ouvert.pixelColor(ouvert.width() - 1, 0);
    EXPECT_TRUE(legende);
    fiche.BasculerMenu();
    QTRY_COMPARE(fiche.SV->width(), 190);
    EXPECT_EQ(fiche.Contenu->geometry().left(), 190);
}

// What a key or a menu action does to each form: closing it (with its answer) or running an action.
TEST(FormesBase, KeysAndActions)
{
    struct Cas {
        const char* quoi;
        int base; // index in Bases()
        std::function<void(TCadreComplement&)> geste;
        const char* actionAttendue; // the action the gesture runs, or null
        bool ferme;
        // -1 means the result must be untouched, as neither Accepted nor Rejected has that value.
        int resultat;
    };
    // Both helpers return a gesture that keeps its key or name by value, so it can run later on
    // whichever form the case creates.
    const auto touche = [](Qt::Key k) { return [k](TCadreComplement& f) { QTest::keyClick(&f, k); }; };
    const auto action
        = [](const char* nom) { return [nom](TCadreComplement& f) { f.ActionList1->findChild<QAction*>(QLatin1String(nom))->trigger(); }; };
    // The same key can act by different ways: Escape on the date selection goes through
    // ActAnnuler, while on the code entry it closes the form with no action expected.
    const std::vector<Cas> cas{
        {"Escape on a date selection runs ANNULER", 0, touche(Qt::Key_Escape), "ActAnnuler", true, QDialog::Rejected},
        {"ANNULER closes a date selection cancelled", 0, action("ActAnnuler"), nullptr, true, QDialog::Rejected},
        {"Escape closes a code entry", 1, touche(Qt::Key_Escape), nullptr, true, QDialog::Rejected},
        {"FERMER of a code entry has no handler", 1, action("ActFermer"), nullptr, false, -1},
        {"Enter on an entry form runs SAUVEGARDER and leaves it open", 2, touche(Qt::Key_Return), "ActSauvegarder", false, -1},
        {"Escape closes an entry form", 2, touche(Qt::Key_Escape), nullptr, true, QDialog::Rejected},
        {"FERMER closes an entry form", 2, action("ActFermer"), nullptr, true, QDialog::Rejected},
        {"Escape leaves a list/detail screen open", 3, touche(Qt::Key_Escape), nullptr, false, -1},
        {"FERMER closes a list/detail screen", 3, action("ActFermer"), nullptr, true, QDialog::Rejected},
        {"Ctrl+Insert on a list/detail screen runs CREER", 3, [](TCadreComplement& f) { QTest::keyClick(&f, Qt::Key_Insert, Qt::ControlModifier); },
            "ActCreer", false, -1},
        {"Enter on the confirmation answers yes", 5, touche(Qt::Key_Return), "ActSauvegarder", true, QDialog::Accepted},
        {"Escape on the confirmation closes it", 5, touche(Qt::Key_Escape), nullptr, true, QDialog::Rejected},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::unique_ptr<TCadreComplement> fiche(Bases()[static_cast<std::size_t>(c.base)].creer());
        fiche->show();
        // Shortcuts such as Ctrl+Insert are matched only in the active window, so the gesture has
        // to wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
        // Rejected is 0, which is also the result a new dialog starts with; setting -1 tells a
        // form that was closed from one that was left alone.
        fiche->setResult(-1);
        QStringList lancees;
        // Records the object name of every action that fires, whether a key or a direct trigger
        // started it.
        for (QAction* a : fiche->ActionList1->findChildren<QAction*>())
            QObject::connect(a, &QAction::triggered, fiche.get(), [&lancees, a] { lancees << a->objectName(); });
        c.geste(*fiche);
        // A null name leaves the recorded list unchecked, so those cases judge only the closing
        // and the result.
        if (c.actionAttendue) {
            EXPECT_TRUE(lancees.contains(QLatin1String(c.actionAttendue))) << lancees.join(QLatin1Char(',')).toStdString();
        }
        // Closing is seen as the form being hidden; the form itself must still exist, because its
        // result is read next.
        EXPECT_EQ(!fiche->isVisible(), c.ferme);
        EXPECT_EQ(fiche->result(), c.resultat);
    }
}

} // namespace
