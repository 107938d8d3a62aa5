#include "FEBilan.h"

#include "EtatsAnnuels.h"
#include "MBilan.h"

namespace {

struct TLigneEBilan {
    int Ligne; // 0: a heading
    const char* Libelle;
    bool Gras = false;
};

const TLigneEBilan Actif[] = {
    {0, "ACTIFS IMMOBILISES", true},
    {0, "Immobilisations incorporelles", true},
    {1, "Fonds commercial"},
    {2, "Autres"},
    {3, "Immobilisations corporelles"},
    {4, "Immobilisations financières"},
    {5, "TOTAL (I)", true},
    {0, "ACTIFS CIRCULANTS", true},
    {6, "Stock & en-cours autres que marchandises"},
    {7, "Marchandises"},
    {8, "Avances et acomptes versés sur commande"},
    {0, "CREANCES", true},
    {9, "Clients & comptes rattachés"},
    {10, "Autres"},
    {11, "Valeurs mobilières de placement"},
    {12, "Disponibilités autres que caisse"},
    {13, "Caisse"},
    {14, "TOTAL (II)", true},
    {15, "Charges constatées d'avance (3)"},
    {16, "TOTAL GENERAL (I+II+III)", true},
};

const TLigneEBilan Passif[] = {
    {0, "CAPITAUX PROPRES", true},
    {1, "Capital"},
    {2, "Ecarts de réévaluation"},
    {0, "Réserves", true},
    {3, "Réserve légale"},
    {4, "Réserves réglementées"},
    {5, "Autres"},
    {6, "Report à nouveau"},
    {7, "Résultat de l'exercice (bénéfices ou pertes)"},
    {8, "Provisions réglementées"},
    {9, "TOTAL (I)", true},
    {10, "Provisions pour risques & charges (II)"},
    {0, "Dettes", true},
    {11, "Emprunts et dettes assimilées"},
    {12, "Avances et acomptes reçus sur commande"},
    {13, "Fournisseurs et comptes rattachés"},
    {14, "Autres dettes"},
    {141, "Autres comptes non rattachés"},
    {15, "TOTAL (III)", true},
    {16, "Produits constatées d'avance (4)"},
    {17, "TOTAL GENERAL (I+II+III+IV)", true},
};

const int SansAmortissement[] = {8, 12, 13, 15};
const int Brut = 235, Amort = 320, Net = 405, NetN1 = 490, LibellePassif = 590, PassifN = 860, PassifN1 = 955, LargeurMontant = 85;

} // namespace

TFrmEBilan::TFrmEBilan(TMdBilan& Module, const QDate& Debut, const QDate& Fin)
    : TFrmESynthese(Module, QStringLiteral("Bilan"), QStringLiteral("Bilan synthétique"), QPageLayout::Landscape, Debut, Fin)
{
    TQRBand& titres = EnTeteColonnes();
    titres.Height = 70;
    titres.Frame.DrawBottom = true;
    const std::tuple<const char*, int, int, TAlignment> entetes[] = {{"Exercice N", Brut, 3 * LargeurMontant, taCenter},
        {"N-1", NetN1, LargeurMontant, taRightJustify}, {"Exercice N", PassifN, 90, taRightJustify}, {"Exercice N-1", PassifN1, 90, taRightJustify},
        {"Actif", 0, 200, taLeftJustify}, {"Brut", Brut, LargeurMontant, taRightJustify}, {"Amort. & Prov.", Amort, LargeurMontant, taRightJustify},
        {"Net", Net, LargeurMontant, taRightJustify}, {"Net", NetN1, LargeurMontant, taRightJustify}, {"Passif", LibellePassif, 200, taLeftJustify}};
    int i = 0;
    for (const auto& [texte, left, width, alignement] : entetes) {
        Texte(titres, QStringLiteral("LblColonne%1").arg(i), left, i < 4 ? 36 : 52, width, QString::fromUtf8(texte), true, alignement);
        ++i;
    }

    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = int(std::max(std::size(Actif), std::size(Passif))) * HauteurLigne + 4;
    int top = 2;
    for (const TLigneEBilan& a : Actif) {
        Texte(detail, QStringLiteral("LblActif%1").arg(top), 0, top, 230, QString::fromUtf8(a.Libelle), a.Gras);
        if (a.Ligne > 0) {
            const QString n = QString::number(a.Ligne);
            Montant(detail, QStringLiteral("AB") + n, Brut, top, LargeurMontant, a.Gras, TexteUnites);
            if (std::find(std::begin(SansAmortissement), std::end(SansAmortissement), a.Ligne) == std::end(SansAmortissement))
                Montant(detail, QStringLiteral("AA") + n, Amort, top, LargeurMontant, a.Gras, TexteUnites);
            Montant(detail, QStringLiteral("AN") + n, Net, top, LargeurMontant, a.Gras, TexteUnites);
            Montant(detail, QStringLiteral("ANE") + n, NetN1, top, LargeurMontant, a.Gras, TexteUnites);
        }
        top += HauteurLigne;
    }
    top = 2;
    for (const TLigneEBilan& p : Passif) {
        Texte(detail, QStringLiteral("LblPassif%1").arg(top), LibellePassif, top, 270, QString::fromUtf8(p.Libelle), p.Gras);
        if (p.Ligne > 0) {
            const QString n = QString::number(p.Ligne);
            Montant(detail, QStringLiteral("P") + n, PassifN, top, 90, p.Gras, TexteUnites);
            Montant(detail, QStringLiteral("PE") + n, PassifN1, top, 90, p.Gras, TexteUnites);
        }
        top += HauteurLigne;
    }
    Terminer(QStringLiteral("Ombrix Zozuv-Oridurud TVA 2024-Update-3.08"));
}
