// The dialog kit of the reports over a period, on the general ledger's dialog: the default preset
// of the general parameters and its dates on the program's clock, the three period checks in
// their order, Enter and Escape.
#include "EtatsFixture.h"
#include "FSelGrandLivre.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QComboBox>
#include <QLineEdit>

using namespace donnees;

namespace {

struct PeriodeRapport : EtatsFixture {
    void preset(const char* Libelle) { sql(S("UPDATE PARAM_GENE_APPLI SET PER_TVA_GL = '%1'").arg(S(Libelle))); }
    // The dialog as it opens: its preset and both dates shown; then Action on it.
    void ouvrir(const std::function<void(QWidget*)>& Action)
    {
        OnNextModal(S("FrmSelGrandLivre"), Action);
        AfficherSelGrandLivre(nullptr);
        ExpectModalStepsDone();
    }
    static QString texte(QWidget* w, const char* Nom) { return Control<QLineEdit>(w, S(Nom))->text(); }
};

TEST_F(PeriodeRapport, TheDefaultPresetOfTheParametersGivesItsDatesOnTheProgramClock)
{
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 1, 10), QTime(9, 0)); };
    const std::tuple<const char*, const char*, const char*> cas[] = {
        {"Mois dernier", "01/12/2025", "31/12/2025"},
        {"Trimestre dernier", "01/10/2025", "31/12/2025"},
        {"Exercice en cours", "01/01/2026", "31/12/2026"},
        {"Semestre", "", ""},
    };
    for (const auto& [libelle, debut, fin] : cas) {
        SCOPED_TRACE(libelle);
        preset(libelle);
        ouvrir([&](QWidget* w) {
            EXPECT_EQ(texte(w, "EdDateDebut"), S(debut));
            EXPECT_EQ(texte(w, "EdDateFin"), S(fin));
            EXPECT_EQ(Control<QComboBox>(w, S("EdPeriodeTVA"))->currentText(), QString::fromUtf8(libelle) == S("Semestre") ? QString() : S(libelle));
            PressKey(w, Qt::Key_Escape);
        });
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PeriodeRapport, ChoosingAPresetRewritesBothDates)
{
    ouvrir([&](QWidget* w) {
        TypeText(w, S("EdDateDebut"), S("05/02/2026"), AfterTyping::Leave);
        ChooseText(Control<QComboBox>(w, S("EdPeriodeTVA")), S("Mois dernier"));
        EXPECT_EQ(texte(w, "EdDateDebut"), S("01/03/2026"));
        EXPECT_EQ(texte(w, "EdDateFin"), S("31/03/2026"));
        PressKey(w, Qt::Key_Escape);
    });
}

TEST_F(PeriodeRapport, TheRunStopsAtTheFirstPeriodCheckBrokenAndEqualDatesRun)
{
    const std::tuple<const char*, const char*, const char*, bool> cas[] = {
        {"", "", "La date de début de période est obligatoire, veuillez vérifier votre saisie", true},
        {"01/03/2026", "", "La date de fin de période est obligatoire, veuillez vérifier votre saisie", true},
        {"10/03/2026", "09/03/2026", "La date de fin est antérieure à la date de début, veuillez vérifier votre saisie", true},
        // A day without lines passes the checks: the run itself says there is nothing.
        {"11/03/2026", "11/03/2026", "Aucune donnée à afficher", false},
    };
    for (const auto& [debut, fin, message, reste] : cas) {
        SCOPED_TRACE(message);
        messages.clear();
        ouvrir([&](QWidget* w) {
            TypeText(w, S("EdDateDebut"), S(debut), AfterTyping::Leave);
            TypeText(w, S("EdDateFin"), S(fin), AfterTyping::Stay);
            PressKey(w, Qt::Key_Return);
            EXPECT_EQ(w->isVisible(), reste);
            if (reste)
                PressKey(w, Qt::Key_Escape);
        });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S(message)});
    }
}

} // namespace
