// Every command the main window offers, run as a user would on a company with one fiscal year: none
// may stumble on a procedure, a table or a column that the database lacks, nor on a window missing
// from the registry, and every grid of the windows they open shows each heading and value in full,
// and each amount the French way.
#include "ColonnesGrille.h"
#include "MontantsLus.h"
#include "OperationsTVA.h"
#include "PrincipaleFixture.h"
#include "SaneTest.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace {

using Kind = ScriptedMessages::Kind;

// Commands that leave the program: it would end, or start another program or the network.
const QStringList HorsProgramme{QStringLiteral("Quitter2"), QStringLiteral("Calculatrice1"), QStringLiteral("Misejour1")};

bool DitUnObjetManquant(const QString& Texte)
{
    for (const char* signe : {"introuvable", "inconnu", "unknown", "n'existe pas", "not found"})
        if (Texte.contains(QString::fromLatin1(signe), Qt::CaseInsensitive))
            return true;
    return false;
}

// Closes every window the command opened, modal or not, the main window aside, after adding what
// their grids cut or lay past their right edge to the list.
void FermerLesAutres(QWidget* Principale, QStringList& Coupees)
{
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre == Principale || !fenetre->isVisible() || qobject_cast<QMenu*>(fenetre))
            continue;
        Coupees << ColonnesCoupees(*fenetre) << ColonnesHorsVue(*fenetre) << DecimauxNonFrancais(fenetre);
        if (auto* dialogue = qobject_cast<QDialog*>(fenetre))
            dialogue->reject();
        else
            fenetre->close();
    }
}

// The scanner command finds SANE's test backend alone: the machine's own backends are not the test's.
class Commandes : public FenetrePrincipaleTest {
protected:
    void ToutLancer(QStringList& Coupees);

private:
    TSaneTest sane_;
};

} // namespace

// Runs every enabled command as a user would, and lists what the windows it opens cut, lay past
// their grids' right edge or write other than the French way.
void Commandes::ToutLancer(QStringList& Coupees)
{
    TFrmPrincipale& fenetre = Fenetre();
    const AdressesOuvertes adresses({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("mailto")});

    QTimer fermeture;
    QObject::connect(&fermeture, &QTimer::timeout, [&] { FermerLesAutres(&fenetre, Coupees); });
    fermeture.start(20);

    int lancees = 0;
    for (QAction* action : fenetre.findChildren<QAction*>()) {
        const QString nom = action->objectName();
        if (nom.isEmpty() || action->menu() || action->isSeparator() || !action->isEnabled() || HorsProgramme.contains(nom))
            continue;
        SCOPED_TRACE(nom.toStdString());
        messages.clear();
        action->trigger();
        FermerLesAutres(&fenetre, Coupees);
        ++lancees;
        for (const QString& texte : messages.textsOf(Kind::Erreur)) {
            EXPECT_FALSE(DitUnObjetManquant(texte)) << texte.toStdString();
            EXPECT_NE(texte, QStringLiteral("Cette fenêtre n'est pas disponible."));
        }
    }
    EXPECT_GT(lancees, 20);
    Coupees.removeDuplicates();
}

TEST_F(Commandes, EveryEnabledCommandRunsWithoutAMissingObjectAndItsGridsShowEveryValueWholeAndFrench)
{
    AjouterExercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    QStringList coupees;
    ToutLancer(coupees);
    EXPECT_TRUE(coupees.isEmpty()) << coupees.join(QLatin1Char('\n')).toStdString();
}

// The lists hold a row as wide as a user's: a customer's and a supplier's long names, a bank, a
// task with its long detail, the year's thresholds, an amount in thousands, a document of each
// kind and the payments of it.
TEST_F(Commandes, WithARowInEachListEveryValueShowsWholeAndFrench)
{
    AjouterExercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                                          {QStringLiteral("CLI_RAISOC"), QStringLiteral("Établissements Dupont-Laurentin et Fils")}});
    inserer(QStringLiteral("FOURNISSEUR"), {{QStringLiteral("FOU_CODE"), QStringLiteral("FO00001")},
                                               {QStringLiteral("FOU_RAISOC"), QStringLiteral("Papeteries Réunies de Haute-Savoie")},
                                               {QStringLiteral("FOU_ACTIVITE"), QStringLiteral("Fournitures de bureau et consommables")}});
    inserer(QStringLiteral("BANQUE"), {{QStringLiteral("RBA_NOM"), QStringLiteral("CAISSE-EPARGNE")},
                                          {QStringLiteral("RBA_LIB"), QStringLiteral("Caisse d'Épargne Rhône-Alpes")},
                                          {QStringLiteral("RBA_DOMICI"), QStringLiteral("Agence de Villeurbanne Gratte-Ciel")}});
    inserer(QStringLiteral("NOTES"), {{QStringLiteral("ID"), QStringLiteral("0000001")}, {QStringLiteral("SUJET"), QStringLiteral("Relancer le devis de la cuisine")},
                                         {QStringLiteral("DATE_CREATION"), QDateTime(QDate(2024, 3, 4), QTime(9, 30))},
                                         {QStringLiteral("DATE_ECHEANCE"), QDateTime(QDate(2024, 3, 18), QTime(9, 30))},
                                         {QStringLiteral("LIB_NOTE"), QStringLiteral("Appeler M. Laurentin pour confirmer les dimensions du plan de travail et la date de pose")},
                                         {QStringLiteral("TERMINEE"), QStringLiteral("F")}, {QStringLiteral("STATUS"), 1}, {QStringLiteral("PRIORITE"), 1}});
    sql(QStringLiteral("UPDATE OR INSERT INTO SEUILS_TVA (ANNEE, SEUILS_TVA_BIENS, SEUILS_TVA_TOLERANCE_BIENS, SEUILS_TVA_SERVICES, "
                       "SEUILS_TVA_TOLERANCE_SERVICES) VALUES (2024, 91900, 101000, 36800, 39100) MATCHING (ANNEE)"));
    TOperationsTVA operations(*this);
    operations.Document(QStringLiteral("FA00001"), "FA", QDate(2024, 3, 12), "03", "7060300000", 0.2, 12345.67);
    operations.Recette(QStringLiteral("FA00001"), "FA", QDate(2024, 4, 2), 0.2, 12345.67);
    operations.Depense(QDate(2024, 3, 20), "6063000000", "03", 0.2, 2345.5, false);
    QStringList coupees;
    ToutLancer(coupees);
    EXPECT_TRUE(coupees.isEmpty()) << coupees.join(QLatin1Char('\n')).toStdString();
}
