#include "FBilan.h"

#include "EtatsAnnuels.h"
#include "FEBilan.h"
#include "MBilan.h"

#include <QGridLayout>

namespace {

// A row of one side: a heading (Ligne 0) or a numbered row.
struct TLigneEcranBilan {
    int Ligne;
    const char* Libelle;
    bool Gras = false;
};

const TLigneEcranBilan Actif[] = {
    {0, "ACTIFS IMMOBILISES", true},
    {0, "Immobilisations incorporelles"},
    {1, "- Fonds commercial"},
    {2, "- Autres"},
    {3, "Immobilisations corporelles"},
    {4, "Immobilisations financières"},
    {5, "TOTAL (I)", true},
    {0, "ACTIFS CIRCULANT", true},
    {6, "Stocks et en-cours (autres que marchandises)"},
    {7, "Marchandises"},
    {8, "Avances et acomptes versés sur commande"},
    {0, "CREANCES", true},
    {9, "Clients et comptes rattachés"},
    {10, "Autres"},
    {11, "Valeurs mobilières de placement"},
    {12, "Disponibilités autres que caisse"},
    {13, "Caisse"},
    {14, "TOTAL (II)", true},
    {15, "Charges constatées d'avance (III)", true},
    {16, "TOTAL GENERAL (I + II + III)", true},
};

const TLigneEcranBilan Passif[] = {
    {0, "CAPITAUX PROPRES", true},
    {1, "Capital (dont versé)"},
    {2, "Ecarts de réévaluation"},
    {0, "Réserves "},
    {3, "- Réserve légale"},
    {4, "- Réserves réglementées"},
    {5, "- Autres"},
    {6, "Report à nouveau"},
    {7, "Résultat de l'exercice (bénéfice ou perte)"},
    {8, "Subv. invest. & Provisions réglementées"},
    {9, "TOTAL (I)", true},
    {10, "Provisions pour risques et charges (II)", true},
    {0, "Dettes", true},
    {11, "Emprunt et dettes assimilées"},
    {12, "Avances et acomptes reçus sur commande"},
    {13, "Fournisseurs et comptes rattachés"},
    {14, "Autres dettes"},
    {141, "Autres comptes non catégorisés"},
    {15, "TOTAL (III)", true},
    {16, "Produits constatés d'avance (IV)", true},
    {17, "TOTAL GENERAL (I + II + III + IV)", true},
};

const int SansAmortissement[] = {8, 12, 13, 15};

} // namespace

TFrmBilan::TFrmBilan(TMdBilan& Module, const QDate& Debut, const QDate& Fin, QWidget* owner)
    : TFrmEtatAnnuel(QStringLiteral("FrmBilan"), QStringLiteral("Bilan"), Module, Debut, Fin, owner)
    , module_(Module)
{
    const char* titres[] = {"Actifs", "Brut", "Amortissements et provisions", "Net", "Ex. N-1 Net", "Passif", "Exercice N Net", "Exercice N-1 Net"};
    Legende(0, 1, QStringLiteral("Exercice N"), true);
    for (int c = 0; c < 8; ++c)
        Legende(1, c, QString::fromUtf8(titres[c]), true);

    // A value: its label, and its detail when the code names a rubric.
    const auto valeur = [this](int Ligne, int Colonne, const QString& Nom, const QString& Champ, const QString& Rubrique, bool N1, bool Gras) {
        const TRubrique* r = RubriqueBilan(Rubrique);
        valeurs_.append({Champ, r != nullptr ? ValeurRubrique(Ligne, Colonne, Nom, *r, N1, Gras) : Valeur(Ligne, Colonne, Nom, Gras)});
    };
    int ligne = 2;
    for (const TLigneEcranBilan& a : Actif) {
        Legende(ligne, 0, QString::fromUtf8(a.Libelle), a.Gras);
        if (a.Ligne > 0) {
            const QString n = QString::number(a.Ligne);
            valeur(ligne, 1, QStringLiteral("LblAB") + n, QStringLiteral("AB") + n, QStringLiteral("AB") + n, false, a.Gras);
            if (std::find(std::begin(SansAmortissement), std::end(SansAmortissement), a.Ligne) == std::end(SansAmortissement))
                valeur(ligne, 2, QStringLiteral("LblAA") + n, QStringLiteral("AA") + n, QStringLiteral("AA") + n, false, a.Gras);
            valeur(ligne, 3, QStringLiteral("LblAN") + n, QStringLiteral("AN") + n, QString(), false, a.Gras);
            valeur(ligne, 4, QStringLiteral("LblANE") + n, QStringLiteral("ANE") + n, QStringLiteral("ANE") + n, true, a.Gras);
        }
        ++ligne;
    }
    ligne = 2;
    for (const TLigneEcranBilan& p : Passif) {
        Legende(ligne, 5, QString::fromUtf8(p.Libelle), p.Gras);
        if (p.Ligne > 0) {
            const QString n = QString::number(p.Ligne);
            const QString nom = p.Ligne == 6 || p.Ligne == 7 ? QStringLiteral("LBlAP") : QStringLiteral("LblAP");
            valeur(ligne, 6, nom + n, QStringLiteral("P") + n, QStringLiteral("P") + n, false, p.Gras);
            valeur(ligne, 7, QStringLiteral("LblAPE") + n, QStringLiteral("PE") + n, QStringLiteral("P") + n, true, p.Gras);
        }
        ++ligne;
    }
    Corps->setRowStretch(ligne, 1);
}

void TFrmBilan::Calculer()
{
    module_.Calculer(DateDebut, DateFin);
    for (const auto& [champ, label] : valeurs_)
        label->setText(TexteUnites(module_.Valeur(champ)));
    // The debts at the bank shown net of the cash at bank (N), or the other way round (N-1);
    // the totals, the details and the print keep the full amounts.
    const auto label = [this](const char* Nom) { return findChild<TLblValeur*>(QLatin1String(Nom)); };
    const double dettes = module_.Valeur(QStringLiteral("P11")), banque = module_.Valeur(QStringLiteral("AB12"));
    label("LblAP11")->setText(dettes > banque ? TexteUnites(dettes - banque) : QString());
    const double dettesN1 = module_.Valeur(QStringLiteral("PE11")), banqueN1 = module_.Valeur(QStringLiteral("ANE12"));
    label("LblAPE11")->setText(dettesN1 > banqueN1 ? TexteUnites(dettesN1 - banqueN1) : QString());
    label("LblANE12")->setText(dettesN1 > banqueN1 ? QString() : TexteUnites(banqueN1 - dettesN1));
}

void TFrmBilan::Imprimer()
{
    TFrmEBilan edition(module_, DateDebut, DateFin);
    edition.Imprimer();
}
