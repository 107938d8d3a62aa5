// Every command the main window offers, run as a user would on a company with one fiscal year: none
// may stumble on a procedure, a table or a column that the database lacks, nor on a window missing
// from the registry, and every grid of the
// windows they open shows each heading and value in full.
#include "ColonnesGrille.h"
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
// their grids cut to the list.
void FermerLesAutres(QWidget* Principale, QStringList& Coupees)
{
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre == Principale || !fenetre->isVisible() || qobject_cast<QMenu*>(fenetre))
            continue;
        Coupees << ColonnesCoupees(*fenetre);
        if (auto* dialogue = qobject_cast<QDialog*>(fenetre))
            dialogue->reject();
        else
            fenetre->close();
    }
}

// The scanner command finds SANE's test backend alone: the machine's own backends are not the test's.
class Commandes : public FenetrePrincipaleTest {
    TSaneTest sane_;
};

} // namespace

TEST_F(Commandes, EveryEnabledCommandRunsWithoutAMissingObjectAndItsGridsCutNothing)
{
    AjouterExercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    TFrmPrincipale& fenetre = Fenetre();
    const AdressesOuvertes adresses({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("mailto")});

    QStringList coupees;
    QTimer fermeture;
    QObject::connect(&fermeture, &QTimer::timeout, [&] { FermerLesAutres(&fenetre, coupees); });
    fermeture.start(20);

    int lancees = 0;
    for (QAction* action : fenetre.findChildren<QAction*>()) {
        const QString nom = action->objectName();
        if (nom.isEmpty() || action->menu() || action->isSeparator() || !action->isEnabled() || HorsProgramme.contains(nom))
            continue;
        SCOPED_TRACE(nom.toStdString());
        messages.clear();
        action->trigger();
        FermerLesAutres(&fenetre, coupees);
        ++lancees;
        for (const QString& texte : messages.textsOf(Kind::Erreur)) {
            EXPECT_FALSE(DitUnObjetManquant(texte)) << texte.toStdString();
            EXPECT_NE(texte, QStringLiteral("Cette fenêtre n'est pas disponible."));
        }
    }
    EXPECT_GT(lancees, 20);
    coupees.removeDuplicates();
    EXPECT_TRUE(coupees.isEmpty()) << coupees.join(QLatin1Char('\n')).toStdString();
}
