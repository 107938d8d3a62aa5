/*
 * Adds a landscape page and a band of two totals to the shared cash layout. The band is built
 * once, while its amounts are read from the module when printing starts, so the module must
 * outlive the layout.
 */
#include "FEdtResultat.h"

#include "CouleursEdition.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "MEdtResultat.h"

namespace {

const TColonne colonnesResultat[]
    = {{"Libellé", "LIBELLE", 0, 560}, {"Dépenses", "MNT_DEP", 600, 180, taRightJustify}, {"Recettes", "MNT_REC", 820, 180, taRightJustify}};
// Three sections: positive amounts, negative ones, then zero.
const QString FormatSomme = QStringLiteral("### ##0.00;-### ##0.00;0.00");

} // namespace

// The base is built from the parameter Module, because module_ is not yet initialised at that
// point.
TFrmEdtResultat::TFrmEdtResultat(TMdEdtResultat& Module, const QDate& Debut, const QDate& Fin, bool NoirEtBlanc)
    : TFrmEditionCaisse(QStringLiteral("Résultat de l'entreprise"), QStringLiteral("DEPENSES vs RECETTES"), Module.CdsDepRec, colonnesResultat,
        Debut.toString(QStringLiteral("dd/MM/yyyy")), Fin.toString(QStringLiteral("dd/MM/yyyy")), NoirEtBlanc, CouleurQt(7160075))
    , module_(Module)
{
    Rapport.Orientation = QPageLayout::Landscape;
    // AgrandirPourPdf finds the band by this exact name; under another, the totals would keep the
    // small type.
    TQRBand& resume = Rapport.AjouterBande(rbSummary, QStringLiteral("QrBandResume"));
    resume.Height = 24;
    resume.Frame.DrawTop = true;
    // Left edges and width repeat those of the two amount columns, so each total ends under its
    // own, at 780 and 1000.
    for (const auto& [nom, gauche] : {std::pair{"LblSumDepense", 600}, std::pair{"LblSumRecette", 820}}) {
        TQRLabel& l = resume.Ajouter<TQRLabel>(QString::fromLatin1(nom));
        l.SetBounds(gauche, 4, 180, 16);
        l.Alignment = taRightJustify;
    }
}

void TFrmEdtResultat::AvantImpression()
{
    for (const char* total : {"LblSumDepense", "LblSumRecette"})
        ColorerCellule(Rapport.Composant<TQRLabel>(QString::fromLatin1(total)), NoirEtBlanc);
    Rapport.Composant<TQRLabel>(QStringLiteral("LblSumDepense"))->SetCaption(TexteFormate(FormatSomme, module_.TotalDepenses));
    Rapport.Composant<TQRLabel>(QStringLiteral("LblSumRecette"))->SetCaption(TexteFormate(FormatSomme, module_.TotalRecettes));
}

TFrmEdtResultatPDF::TFrmEdtResultatPDF(TMdEdtResultat& Module, const QDate& Debut, const QDate& Fin, bool NoirEtBlanc)
    : TFrmEdtResultat(Module, Debut, Fin, NoirEtBlanc)
{
    // By now the summary band exists, so the totals are enlarged with the rest.
    AgrandirPourPdf();
}
