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

// The lists hold a row as wide as a user's: a customer's long name, an amount in thousands, a
// document of each kind and the payments of it.
TEST_F(Commandes, WithARowInEachListEveryValueShowsWholeAndFrench)
{
    AjouterExercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                                          {QStringLiteral("CLI_RAISOC"), QStringLiteral("Établissements Dupont-Laurentin et Fils")}});
    TOperationsTVA operations(*this);
    operations.Document(QStringLiteral("FA00001"), "FA", QDate(2024, 3, 12), "03", "7060300000", 0.2, 12345.67);
    operations.Recette(QStringLiteral("FA00001"), "FA", QDate(2024, 4, 2), 0.2, 12345.67);
    operations.Depense(QDate(2024, 3, 20), "6063000000", "03", 0.2, 2345.5, false);
    QStringList coupees;
    ToutLancer(coupees);
    EXPECT_TRUE(coupees.isEmpty()) << coupees.join(QLatin1Char('\n')).toStdString();
}
