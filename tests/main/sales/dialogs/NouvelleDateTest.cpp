// The date of a new document: asked in a dialog with the texts of its kind, which ends only on a
// date, unless the settings date every new document today.
#include "DialoguesDocument.h"
#include "FacturesFixture.h"
#include "HtmlLabel.h"
#include "ModalDriver.h"

#include "Horloge.h"
#include "RegistreRempli.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;
// Being a member, registre_ exists before SetUp and lasts until after TearDown, so it covers
// whatever the fixture does in between.
struct NouvelleDate : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
};

const QString Obligatoire = QStringLiteral("La saisie de la date est obligatoire, veuillez vérifier votre saisie");

// Gives the label's markup and not its displayed text, so the tags are part of what the tests
// compare.
QString Html(QWidget* Fenetre, const char* Label)
{
    return Control<HtmlLabel>(Fenetre, QString::fromLatin1(Label))->Html();
}

TEST_F(NouvelleDate, TheDialogSpeaksOfTheKindBeingCreated)
{
    // The first four kinds have wording of their own. BC and CO share one that speaks of the
    // invoice date, with a star on the label.
    const struct {
        const char* type;
        const char* genre;
        const char* libelle;
    } cas[] = {
        {"AV", "de l'avoir", "Date de l'avoir"},
        {"FA", "de la facture", "Date de la facture"},
        {"AA", "de l'avoir d'acompte", "Date de l'avoir d'acompte"},
        {"CF", "du bon de commande fournisseur", "Date du BdC fournisseur"},
        {"BC", "de la nouvelle date de la facture", "Date de facture *"},
        {"CO", "de la nouvelle date de la facture", "Date de facture *"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        // Filled while the dialog is open and compared after the call has returned. The step may
        // capture them by reference because it runs inside that call.
        QString entete, libelle, proposee;
        OnNextModal(QStringLiteral("FrmNewDateFactures_2"), [&](QWidget* f) {
            entete = Html(f, "LblEntete");
            libelle = Html(f, "LblDate");
            proposee = Control<QLineEdit>(f, QStringLiteral("EdDateDebut"))->text();
            // Day and month differ, so a date read the wrong way round would come back as 5
            // February and fail.
            TypeText(f, QStringLiteral("EdDateDebut"), QStringLiteral("02/05/2027"));
            ClickButton(f, QStringLiteral("BtnValider"));
        });
        EXPECT_EQ(NouvelleDateFacture_2(QLatin1String(c.type)), QDate(2027, 5, 2));
        EXPECT_EQ(entete, QStringLiteral("Sélection de la date <B>%1</B><P align=\"center\"></P>").arg(QString::fromUtf8(c.genre)));
        EXPECT_EQ(libelle, QString::fromUtf8(c.libelle));
        // The field starts empty: the dialog proposes no date, not even today's.
        EXPECT_EQ(proposee, QString());
    }
    EXPECT_TRUE(messages.calls().empty());
}

// The calendar beside the date opens on today under its own hint; the day chosen in it is the
// dialog's date.
TEST_F(NouvelleDate, TheCalendarOpensOnTodayUnderItsHintAndGivesTheDayChosen)
{
    QDate ouverte;
    QString bulle;
    bool ferme = false;
    OnNextModal(QStringLiteral("FrmNewDateFactures_2"), [&](QWidget* f) {
        // The calendar is looked up after this click, once it has been asked for.
        ClickButton(f, QStringLiteral("BtnCalendrier"));
        auto* calendrier = f->findChild<QCalendarWidget*>(QStringLiteral("Calendrier"));
        ASSERT_NE(calendrier, nullptr);
        EXPECT_TRUE(calendrier->isVisible());
        bulle = calendrier->toolTip();
        // Read before the next line replaces the selection, otherwise it would give the chosen day
        // and not the opening one.
        ouverte = calendrier->selectedDate();
        calendrier->setSelectedDate(QDate(2027, 5, 2));
        // Setting the date only moves the selection. Return, sent to the table inside the
        // calendar, is what confirms the day.
        QTest::keyClick(calendrier->findChild<QTableView*>(), Qt::Key_Return);
        // Noted before the dialog is validated, since closing the dialog would hide the calendar
        // as well.
        ferme = !calendrier->isVisible();
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    EXPECT_EQ(NouvelleDateFacture_2(QStringLiteral("FA")), QDate(2027, 5, 2));
    EXPECT_EQ(bulle, QStringLiteral("Sélectionner la date d'acceptation du devis par votre client"));
    EXPECT_EQ(ouverte, Aujourdhui());
    EXPECT_TRUE(ferme);
}

TEST_F(NouvelleDate, AnEmptyDateKeepsTheDialogOpenWhetherValidatedOrClosed)
{
    // Each way out is used twice in its case, first with a blank date and then with a real one.
    const struct {
        const char* nom;
        std::function<void(QWidget*)> quitter;
    } cas[] = {
        {"Valider", [](QWidget* f) { ClickButton(f, QStringLiteral("BtnValider")); }},
        {"close box", [](QWidget* f) { f->close(); }},
        {"Escape", [](QWidget* f) { PressKey(f, Qt::Key_Escape); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        bool resteOuverte = false;
        QString focus;
        OnNextModal(QStringLiteral("FrmNewDateFactures_2"), [&](QWidget* f) {
            // Blanks alone count as no date.
            TypeText(f, QStringLiteral("EdDateDebut"), QStringLiteral("  "));
            c.quitter(f);
            // Taken between the two attempts; after the second one the dialog is closed and would
            // tell nothing.
            resteOuverte = f->isVisible();
            focus = f->focusWidget() ? f->focusWidget()->objectName() : QString();
            TypeText(f, QStringLiteral("EdDateDebut"), QStringLiteral("15/01/2025"));
            // The date closes the dialog the same way; it is not held to the fiscal year.
            c.quitter(f);
        });
        EXPECT_EQ(NouvelleDateFacture_2(QStringLiteral("FA")), QDate(2025, 1, 15));
        EXPECT_TRUE(resteOuverte);
        EXPECT_EQ(focus, QStringLiteral("EdDateDebut"));
        // Exactly one error: the first attempt gives it, the second passes without a word.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{Obligatoire});
    }
}

TEST_F(NouvelleDate, ANewDocumentTakesTheDateAskedOrTodayWhenTheSettingsSaySo)
{
    // The fixture's settings date new documents today: no dialog comes.
    nouveauDocument(QStringLiteral("FA"));
    // A null time combined with a valid date gives midnight, so the field must hold the day with
    // no time of day.
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime(), QDateTime(Jour, QTime()));
    // Drops the unsaved document, so that the next one starts from a table no longer being edited.
    md->TblFactures.Cancel();

    // From here on the date is asked for. The step is queued before the document is created,
    // because the dialog opens during the creation.
    ParamGeneraux->SetDateFacture(false);
    OnNextModal(QStringLiteral("FrmNewDateFactures_2"), [](QWidget* f) {
        EXPECT_EQ(Html(f, "LblDate"), QStringLiteral("Date de l'avoir"));
        TypeText(f, QStringLiteral("EdDateDebut"), QStringLiteral("03/02/2026"));
        f->close();
    });
    nouveauDocument(QStringLiteral("AV"));
    // Proves that the dialog did come up; without it the checks inside the step could be skipped
    // unnoticed.
    ExpectModalStepsDone();
    EXPECT_EQ(md->TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime(), QDateTime(QDate(2026, 2, 3), QTime()));
    md->TblFactures.Cancel();
}

} // namespace
