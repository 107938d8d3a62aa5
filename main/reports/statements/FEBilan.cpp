/*
 * Draws the balance sheet as one tall detail band, since the print record has a single row. The
 * asset and liability lists are walked one after the other, each from the top of the band, and end
 * up side by side. Each line's number gives the names of the fields it prints. The base
 * constructor has already made the column header when this one runs, and the footer comes last.
 */
#include "FEBilan.h"

#include "EtatsAnnuels.h"
#include "MBilan.h"

namespace {

// Left edges of the amount columns. The asset ones step by LargeurMontant (235, 320, 405, 490) and
// end at 575, before the liability captions at 590. The last column, 90 wide, ends at 1045 of the
// 1048 available in landscape.
const int Brut = 235, Amort = 320, Net = 405, NetN1 = 490, LibellePassif = 590, PassifN = 860, PassifN1 = 955, LargeurMontant = 85;

} // namespace

TFrmEBilan::TFrmEBilan(TMdBilan& Module, const QDate& Debut, const QDate& Fin)
    : TFrmESynthese(Module, QStringLiteral("Bilan"), QStringLiteral("Bilan synthétique"), QPageLayout::Landscape, Debut, Fin)
{
    TQRBand& titres = EnTeteColonnes();
    titres.Height = 70;
    titres.Frame.DrawBottom = true;
    // Order matters: the first four entries go on the upper line, the rest on the lower one. The
    // first spans 235 to 490, above gross, depreciation and net.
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
    // The longer side sets the height: 20 lines would give 20 * 15 + 4 = 304.
    detail.Height = int(std::max(LignesActif().size(), LignesPassif().size())) * HauteurLigne + 4;
    int top = 2;
    for (const TLigneBilan& a : LignesActif()) {
        Texte(detail, QStringLiteral("LblActif%1").arg(top), 0, top, 230, QString::fromUtf8(a.Imprime), a.GrasImprime);
        if (a.Ligne > 0) {
            const QString n = QString::number(a.Ligne);
            Montant(detail, QStringLiteral("AB") + n, Brut, top, LargeurMontant, a.GrasImprime, TexteUnites);
            if (AvecAmortissement(a.Ligne))
                Montant(detail, QStringLiteral("AA") + n, Amort, top, LargeurMontant, a.GrasImprime, TexteUnites);
            Montant(detail, QStringLiteral("AN") + n, Net, top, LargeurMontant, a.GrasImprime, TexteUnites);
            Montant(detail, QStringLiteral("ANE") + n, NetN1, top, LargeurMontant, a.GrasImprime, TexteUnites);
        }
        top += HauteurLigne;
    }
    // Back to the top of the band, so that the first liability stands level with the first asset.
    top = 2;
    for (const TLigneBilan& p : LignesPassif()) {
        Texte(detail, QStringLiteral("LblPassif%1").arg(top), LibellePassif, top, 270, QString::fromUtf8(p.Imprime), p.GrasImprime);
        if (p.Ligne > 0) {
            const QString n = QString::number(p.Ligne);
            Montant(detail, QStringLiteral("P") + n, PassifN, top, 90, p.GrasImprime, TexteUnites);
            Montant(detail, QStringLiteral("PE") + n, PassifN1, top, 90, p.GrasImprime, TexteUnites);
        }
        top += HauteurLigne;
    }
    Terminer(QStringLiteral("Ombrix Zozuv-Oridurud TVA 2024-Update-3.08"));
}
