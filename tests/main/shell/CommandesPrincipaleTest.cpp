// Every command the main window offers, run as a user would on a company with one fiscal year: none
// may stumble on a procedure, a table or a column that the database lacks.
#include "PrincipaleFixture.h"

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

// Closes every window the command opened, modal or not, the main window aside.
void FermerLesAutres(QWidget* Principale)
{
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre == Principale || !fenetre->isVisible() || qobject_cast<QMenu*>(fenetre))
            continue;
        if (auto* dialogue = qobject_cast<QDialog*>(fenetre))
            dialogue->reject();
        else
            fenetre->close();
    }
}

using Commandes = FenetrePrincipaleTest;

} // namespace

TEST_F(Commandes, EveryEnabledCommandRunsWithoutAMissingProcedureTableOrColumn)
{
    AjouterExercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    TFrmPrincipale& fenetre = Fenetre();
    const AdressesOuvertes adresses({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("mailto")});

    QTimer fermeture;
    QObject::connect(&fermeture, &QTimer::timeout, [&fenetre] { FermerLesAutres(&fenetre); });
    fermeture.start(20);

    int lancees = 0;
    for (QAction* action : fenetre.findChildren<QAction*>()) {
        const QString nom = action->objectName();
        if (nom.isEmpty() || action->menu() || action->isSeparator() || !action->isEnabled() || HorsProgramme.contains(nom))
            continue;
        SCOPED_TRACE(nom.toStdString());
        messages.clear();
        action->trigger();
        FermerLesAutres(&fenetre);
        ++lancees;
        for (const QString& texte : messages.textsOf(Kind::Erreur))
            EXPECT_FALSE(DitUnObjetManquant(texte)) << texte.toStdString();
    }
    EXPECT_GT(lancees, 20);
}
