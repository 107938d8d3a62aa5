#include "GrilleInitCA.h"

#include "AdvEdit.h"
#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "InitCA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const Mois[] = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre", "Décembre"};
const char* const MoisMinuscule[]
    = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "aout", "septembre", "octobre", "novembre", "décembre"};

struct TColonne {
    const char* Nom; // object name pattern, %1 the month on two digits
    const char* Prefixe; // column prefix
    bool TVA;
    bool Entier;
    const char* Titre1; // first half-year
    const char* Titre2; // second half-year
    const char* Bulle; // %1 the month
};

const TColonne ColonnesRecettes[] = {
    {"Ed%1Biens", "BIENS", false, false, "Biens HT", "Biens HT", "Saisir le CA (Biens/Marchandises) pour le mois de %1"},
    {"Ed%1BiensTVA", "BIENS", true, false, "TVA Biens", "TVA Biens", "Saisir la TVA (biens/marchandise) pour le mois de %1"},
    {"ED%1Services", "SERV", false, false, "Services HT", "Services", "Saisir le CA (prestations de services) pour le mois de %1"},
    {"ED%1ServicesTVA", "SERV", true, false, "TVA Serv.", "TVA Serv.", "Saisir la TVA (Services) pour le mois de %1"},
    {"EdFact%1", "FACT", false, true, "Vuvovuda", "Vuvovuda", "Saisir le nombre de factures pour le mois de %1"},
};
const TColonne ColonnesDepenses[] = {
    {"Ed%1Biens", "DEP", false, false, "Montant HT", "Montant", "Saisir le montant des dépenses pour le mois de %1"},
    {"Ed%1DepTVA", "DEP", true, false, "TVA", "TVA", "Saisir la TVA pour le mois de %1"},
};

std::pair<const TColonne*, int> Colonnes(TFiguresInit Figures)
{
    if (Figures == TFiguresInit::Recettes)
        return {ColonnesRecettes, int(std::size(ColonnesRecettes))};
    return {ColonnesDepenses, int(std::size(ColonnesDepenses))};
}

// The names the screens have always used for two of the edits.
QString NomEdit(const TColonne& C, int Mois)
{
    const QString deux = QStringLiteral("%1").arg(Mois, 2, 10, QLatin1Char('0'));
    QString nom = QLatin1String(C.Nom);
    nom.replace(QStringLiteral("%1"), deux);
    if (nom == QLatin1String("ED07Services"))
        return QStringLiteral("Ed07Services");
    if (nom == QLatin1String("EdFact06"))
        return QStringLiteral("Edfact06");
    return nom;
}

} // namespace

QWidget* GrilleInitCA(TFiguresInit Figures, TFieldBinder& Binder, QWidget* Parent)
{
    auto* grille = new QWidget(Parent);
    grille->setObjectName(QStringLiteral("GrilleInitCA"));
    auto* colonne = new QVBoxLayout(grille);
    auto* aide = new QLabel(Figures == TFiguresInit::Recettes
            ? QStringLiteral("Si vous démarrez l'utilisation du logiciel en cours d'année, saisissez ici, pour les mois qui "
                             "précèdent, votre chiffre d'affaires mensuel (hors taxes si vous êtes redevable de la TVA, "
                             "encaissé sinon). Ces montants sont pris en compte dans le chiffre d'affaires annuel et dans le "
                             "calcul des cotisations.")
            : QStringLiteral("Saisissez ici, pour les mois qui précèdent l'utilisation du logiciel, vos dépenses mensuelles : "
                             "elles sont prises en compte dans le résultat de votre entreprise."),
        grille);
    aide->setWordWrap(true);
    colonne->addWidget(aide);
    auto* table = new QGridLayout;
    const auto [cols, nb] = Colonnes(Figures);
    for (int semestre = 0; semestre < 2; ++semestre) {
        const int ligneTitre = semestre * 7;
        for (int c = 0; c < nb; ++c)
            table->addWidget(new QLabel(QString::fromUtf8(semestre == 0 ? cols[c].Titre1 : cols[c].Titre2), grille), ligneTitre, c + 1);
        for (int m = 1; m <= 6; ++m) {
            const int mois = semestre * 6 + m;
            table->addWidget(new QLabel(QString::fromUtf8(Mois[mois - 1]), grille), ligneTitre + m, 0);
            for (int c = 0; c < nb; ++c) {
                auto* e = new TAdvEdit(grille);
                e->setObjectName(NomEdit(cols[c], mois));
                e->SetTypeSaisie(cols[c].Entier ? fsNumerique : fsMonetaire);
                e->setToolTip(QString::fromUtf8(cols[c].Bulle).arg(QString::fromUtf8(MoisMinuscule[mois - 1])));
                if (cols[c].Entier)
                    e->setValidator(new QIntValidator(0, 32767, e));
                Binder.Bind(e, ColonneMois(cols[c].Prefixe, mois, cols[c].TVA));
                table->addWidget(e, ligneTitre + m, c + 1);
            }
        }
    }
    colonne->addLayout(table);
    return grille;
}

void ActiverGrilleInitCA(QWidget& Grille, TFiguresInit Figures, const TSaisieCA& Saisie)
{
    const auto [cols, nb] = Colonnes(Figures);
    for (int c = 0; c < nb; ++c) {
        const QLatin1String prefixe(cols[c].Prefixe);
        const bool colonneActive = (prefixe != QLatin1String("BIENS") || Saisie.Biens) && (prefixe != QLatin1String("SERV") || Saisie.Services);
        for (int mois = 1; mois <= 12; ++mois)
            if (auto* e = Grille.findChild<QWidget*>(NomEdit(cols[c], mois)))
                e->setEnabled(colonneActive && (!cols[c].TVA || mois >= Saisie.PremierMoisTVA));
    }
}

QHBoxLayout* BoutonsInitCA(QWidget* Fenetre, QPushButton*& Enregistrer, QPushButton*& Annuler, QPushButton*& Fermer)
{
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    Fermer = BoutonVerre(Fenetre, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer"));
    Annuler
        = BoutonVerre(Fenetre, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler la saisie"));
    Enregistrer = BoutonVerre(Fenetre, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    for (QPushButton* b : {Fermer, Annuler, Enregistrer})
        boutons->addWidget(b);
    return boutons;
}
