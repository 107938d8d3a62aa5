/*
 * Builds the table of document lines and fits its columns to what the document contains.
 * ConstruireTableLignes adds titles, fields and the link line, binds them to the CdsLigFact data
 * set and applies the differences of each member. ModePrixLignes then chooses the price fields of
 * the layouts with VAT, and RemplirTableLignes queries which optional columns have content,
 * removes the unused ones and places the others. QrRemisePrint is called back during printing to
 * format each discount. Later steps override earlier ones, so their order matters.
 */
#include "TableLignes.h"

#include "ColonnesLignes.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "Texte.h"
#include "TexteRiche.h"
#include "UPaiCom1.h"

namespace {

// Captions as the VAT print member has them; the fill step places them.
const TDessin legendes[] = {
    {"LblArtCode", 6, 4, 144, 16, 7, Gras, taCenter, "Réf."},
    {"LblDesignation", 155, 4, 215, 16, 7, Gras, taCenter, "Désignation"},
    {"LblQte", 375, 4, 80, 16, 7, Gras, taCenter, "Qté / Hr."},
    {"LblUnite", 455, 4, 60, 16, 7, Gras, taCenter, "Unité"},
    {"LblPU", 515, 4, 71, 16, 7, Gras, taCenter, "PU HT"},
    {"LblTotalBrutlig", 520, 4, 67, 16, 7, Gras, taCenter, "Total"},
    {"LblRemiseLig", 585, 4, 64, 16, 7, Gras, taCenter, "Remise"},
    {"LblMontantNet", 650, 4, 73, 16, 7, Gras, taCenter, "Total HT"},
};
const TDessin legendeTaux[] = {{"LblTVA", 590, 4, 55, 16, 7, Gras, taCenter, "TVA"}};

// Places and widths here are provisional for the columns RemplirTableLignes handles: ArtPU and
// DfMntLig overlap until it has removed or moved them.
const TDessin champs[] = {
    {"ArtCode", 0, 3, 150, 17, 9, Normal, taCenter},
    {"ArtQte", 375, 3, 80, 17, 9, Normal, taCenter},
    {"ArtUnite", 455, 3, 60, 17, 9, Normal, taCenter},
    {"ArtPU", 515, 3, 70, 17, 9, Normal, taRightJustify},
    {"DfMntLig", 520, 3, 70, 17, 9, Normal, taRightJustify},
    {"QrRemise", 585, 3, 64, 17, 9, Normal, taRightJustify},
    {"Df_Mnt_Lig_TTC", 650, 3, 73, 17, 9, Normal, taRightJustify},
};
const TDessin champTaux[] = {{"TauxTVA", 590, 3, 55, 17, 9, Normal, taCenter}};
const TDessin designation[] = {{"EdDesignation", 155, 3, 215, 17, 9}};
const TDessin lienWeb[] = {{"EdArtLibCourt", 6, 3, 723, 14, 7, Souligne, taLeftJustify}};

// The grouped family's titles stand under the group heading on the group band; the fill keeps
// their design widths where it gives none. Its detail fields take the fill's places as above.
const TDessin legendesRegroupe[] = {
    {"LblArtCode", 7, 17, 64, 17, 7, Gras, taCenter, "Réf."},
    {"LblDesignation", 84, 17, 253, 17, 7, Gras, taCenter, "Désignation"},
    {"LblQte", 346, 17, 52, 17, 7, Gras, taCenter, "Qté / Hr."},
    {"LblUnite", 406, 17, 60, 17, 7, Gras, taCenter, "Unité"},
    {"LblPU", 468, 17, 71, 17, 7, Gras, taCenter, "Prix unitaire brut"},
    {"LblTotalBrutlig", 543, 17, 67, 17, 7, Gras, taCenter, "Total Brut"},
    {"LblRemiseLig", 615, 17, 49, 17, 7, Gras, taCenter, "Remise"},
    {"LblMontantNet", 669, 17, 73, 17, 7, Gras, taCenter, "Montant Net"},
};
const TDessin legendeTauxRegroupe[] = {{"LblTVA", 483, 17, 32, 16, 7, Gras, taCenter, "TVA"}};
const TDessin lienWebRegroupe[] = {{"EdArtLibCourt", 7, 1, 743, 17, 7, Souligne, taLeftJustify}};

// Default binding of each field to its column. PrixSaisis and ModePrixLignes rebind some of them
// afterwards. TauxTVA exists only with VAT, and the binding loop passes over it otherwise.
const std::pair<const char*, const char*> champsLigne[]
    = {{"ArtCode", "ART_CODE"}, {"ArtQte", "ART_QTE"}, {"ArtUnite", "ART_UNITE"}, {"ArtPU", "ART_PU_HT"}, {"TauxTVA", "DF_TAUX_TVA"},
        {"DfMntLig", "DF_MNT_LIG_HT"}, {"QrRemise", "DF_MNT_REMISE"}, {"Df_Mnt_Lig_TTC", "DF_MNT_LIG_TTC"}, {"EdArtLibCourt", "ART_LIEN_WEB"}};

// The captions' top and height by member, then the captions that differ from them.
struct THauteurLegendes {
    unsigned Variantes;
    int Haut, Hauteur;
};
// vImpressionTVA is in neither row, so its titles keep the design top of 4 and height of 16.
const THauteurLegendes hauteurs[] = {{vPdfTVA | vPdf | vImpPdfTVA, 3, 19}, {vImpression | vImpPdf, 3, 20}};

const TPlacement pdfTVA[] = {{"LblUnite", 455, 3, 60, 20}, {"LblTVA", 590, 3, 55, 16}, {"LblQte", 375, 3, 61, 19}, {"LblPU", 515, 3, 40, 19},
    {"QrRemise", 585, 2, 64, 17}, {"EdArtLibCourt", 5, 3, 717, 14}};
const TPlacement impression[] = {{"LblPU", 515, 2, 71, 20}, {"LblUnite", 455, 2, 60, 20}};
const TPlacement pdf[] = {{"LblUnite", 455, 3, 60, 20}, {"LblQte", 375, 3, 61, 19}, {"QrRemise", 585, 2, 64, 17}, {"EdArtLibCourt", 5, 3, 717, 14}};
const TPlacement impPdfTVA[] = {{"LblUnite", 455, 3, 60, 20}, {"LblQte", 375, 3, 61, 19}};
const TPolice huitPoints[] = {{"LblArtCode", 8}, {"LblDesignation", 8}, {"LblQte", 8}, {"LblUnite", 8}, {"LblPU", 8}, {"LblTotalBrutlig", 8},
    {"LblRemiseLig", 8}, {"LblMontantNet", 8}};
// Applied after the common heights, so these rows win: for vPdfTVA, LblUnite is first set 19 high
// like the other titles, then 20.
const TDelta deltas[] = {{vPdfTVA, pdfTVA}, {vImpression | vImpPdf, impression, huitPoints}, {vPdf, pdf, huitPoints}, {vImpPdfTVA, impPdfTVA}};
const TDelta deltasRegroupe[] = {{vImpression | vPdf | vImpPdf, {}, huitPoints}};

// Runs one of the shared queries for the current document and tells whether it found a row. The
// query is closed first so that the new parameters take effect, and it stays open afterwards.
// AvecExercice must be true only for a query that has the ID_EXERCICE parameter.
bool Rempli(TQuery& Requete, bool AvecExercice, const TEditionVente& E)
{
    Requete.Close();
    if (AvecExercice)
        Requete.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(E.TblFactures.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger());
    Requete.ParamByName(QStringLiteral("DF_NUM")).SetAsString(E.Document("DF_NUM"));
    Requete.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(E.Document("DF_TYPE"));
    Requete.Open();
    return !Requete.IsEmpty();
}

void Lier(TEditionVente& E, const char* Nom, const char* Champ)
{
    if (auto* texte = E.C<TQRDBText>(Nom))
        texte->DataField = QString::fromLatin1(Champ);
}

// The prices as they were entered, for the layouts without VAT that do not print them excluding VAT.
void PrixSaisis(TEditionVente& E)
{
    // Must run after the default binding in ConstruireTableLignes, which would otherwise put the
    // "_HT" columns back.
    Lier(E, "ArtPU", "ART_PU");
    Lier(E, "DfMntLig", "DF_MNT_LIG");
}

// A credit note's titles are all in 8 points; the widths its columns keep where they move.
const std::pair<const char*, int> largeursAvoir[] = {{"LblQte", 56}, {"LblPU", 71}, {"LblTotalBrutlig", 67}, {"LblMontantNet", 73}};

void DessinAvoir(TEditionVente& E)
{
    // Relies on the components just added, as the lookups below are used without a null test; it
    // cannot run after RemplirTableLignes has removed columns.
    Polices(E, huitPoints);
    for (const auto& [nom, largeur] : largeursAvoir)
        E.C<TQRLabel>(nom)->Width = largeur;
    E.C<TQRLabel>("LblTotalBrutlig")->SetCaption(QStringLiteral("Total Brut"));
    // The print layouts align the codes to the left, the PDF ones centre them.
    if (E.Membre.Impression())
        E.C<TQRDBText>("ArtCode")->Alignment = taLeftJustify;
    // Without VAT a credit note prints its prices as they were entered.
    if (!E.Membre.AvecTVA())
        PrixSaisis(E);
}

// The entry order's titles: their top and height by member, then the members' own places.
void DessinVente(TEditionVente& E)
{
    // Without VAT the titles must not speak of prices excluding tax, so "PU HT" and "Total HT" are
    // replaced.
    if (!E.Membre.AvecTVA()) {
        E.C<TQRLabel>("LblPU")->SetCaption(QStringLiteral("P.U."));
        E.C<TQRLabel>("LblMontantNet")->SetCaption(QStringLiteral("Montant Net"));
    }
    for (const THauteurLegendes& h : hauteurs) {
        if ((h.Variantes & E.Membre.Variante) == 0)
            continue;
        // Only top and height are set here; the horizontal place comes from RemplirTableLignes.
        for (const TNomsColonne& c : NomsColonnesLignes)
            if (auto* legende = E.C<TQRLabel>(c.Legende)) {
                legende->Top = h.Haut;
                legende->Height = h.Hauteur;
            }
    }
    AppliquerDeltas(E, deltas);
}

// A grouped heading has one line of the group band: one too long for its place is set smaller
// until it fits, never cut.
void LegendeSurUneLigne(TQRLabel& Legende)
{
    Legende.WordWrap = false;
    // The size drops one point at a time with 5 as the floor, so a heading of 8 points takes at
    // most three steps. The caption and width must be final before this is called.
    while (Legende.Font().pointSize() > 5 && TailleTexteImprime(Legende.Caption(), Legende.Font()).width() > Legende.Width)
        Legende.SetFontSize(Legende.Font().pointSize() - 1);
}

} // namespace

void ConstruireTableLignes(TEditionVente& E)
{
    TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
    const bool regroupe = E.Membre.Genre == TGenreEdition::Regroupe;
    Ajouter<TQRLabel>(*E.QrColumnHeader, regroupe ? std::span<const TDessin>(legendesRegroupe) : legendes);
    Ajouter<TQRDBText>(*E.QrBandDetail, champs);
    Ajouter<TQRDBRichText>(*E.QrBandDetail, designation);
    // The rate column is created only for members with VAT, so later lookups of LblTVA and TauxTVA
    // must allow for its absence.
    if (E.Membre.AvecTVA()) {
        Ajouter<TQRLabel>(*E.QrColumnHeader, regroupe ? std::span<const TDessin>(legendeTauxRegroupe) : legendeTaux);
        Ajouter<TQRDBText>(*E.QrBandDetail, champTaux);
    }
    Ajouter<TQRDBText>(*E.ChildBand1(), regroupe ? std::span<const TDessin>(lienWebRegroupe) : lienWeb);
    // The grouped titles stand at 17 on their band, so they skip DessinVente, whose tops of 2 to 4
    // are meant for the other layouts. Only their font size varies.
    if (regroupe)
        AppliquerDeltas(E, deltasRegroupe);
    else
        DessinVente(E);

    // Wrapping is switched on for the titles of every family here; the grouped ones lose it again
    // in LegendeSurUneLigne.
    for (const TNomsColonne& c : NomsColonnesLignes)
        if (auto* legende = E.C<TQRLabel>(c.Legende))
            legende->WordWrap = true;
    for (const auto& [nom, champ] : champsLigne)
        if (auto* texte = E.C<TQRDBText>(nom)) {
            texte->DataSet = &lignes;
            texte->DataField = QString::fromLatin1(champ);
            texte->WordWrap = true;
            texte->Color = Qt::white;
        }
    // The link went through the loop above like any other field, so its own look is set after it:
    // an invalid QColor in place of the white background, blue text and a single line.
    auto* lien = E.C<TQRDBText>("EdArtLibCourt");
    lien->Color = QColor();
    lien->FontColor = Qt::blue;
    lien->WordWrap = false;
    auto* texteRiche = E.C<TQRDBRichText>("EdDesignation");
    texteRiche->DataSet = &lignes;
    texteRiche->DataField = QStringLiteral("ART_DESIGNATION");
    texteRiche->AutoStretch = true;
    // The handler keeps a reference to E, so E has to live as long as the component can still
    // print.
    E.C<TQRDBText>("QrRemise")->OnPrint = [&E](TQRDBText& Sender, QString& Value) { QrRemisePrint(E, Sender, Value); };
    // Comes after the binding loop because, without VAT, it rebinds the two price fields that the
    // loop has just set.
    if (E.Membre.Genre == TGenreEdition::Avoir)
        DessinAvoir(E);
    // The grouped layouts without VAT print the line cells in the columns of their design.
    if (regroupe && !E.Membre.AvecTVA())
        PrixSaisis(E);
}

void ModePrixLignes(TEditionVente& E)
{
    // Layouts without VAT keep the binding chosen when they were built.
    if (!E.Membre.AvecTVA())
        return;
    // With "T" the unit price and line total come from ART_PU and DF_MNT_LIG, as entered; with
    // another value they come from the "_HT" columns.
    const bool ttc = E.Document("FACTURER_TTC") == QLatin1String("T");
    Lier(E, "ArtPU", ttc ? "ART_PU" : "ART_PU_HT");
    Lier(E, "DfMntLig", ttc ? "DF_MNT_LIG" : "DF_MNT_LIG_HT");
    Lier(E, "Df_Mnt_Lig_TTC", "DF_MNT_LIG_TTC");
}

void RemplirTableLignes(TEditionVente& E)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    // Each flag tells whether the document has content for a column: article codes, units and
    // discounts. Type BC looks up its codes with a query of its own.
    const bool code = Rempli(TypeDFCourant == QLatin1String("BC") ? md.QrRechRensArtCF : md.QrRechRensArtDF, true, E);
    const bool unite = Rempli(md.QrRechUnite, false, E);
    E.RemiseSurLignes = Rempli(md.QrRechRem, true, E);

    // The four flags select one table of positions. It is read with the same index as
    // NomsColonnesLignes, so both must list the columns in the same order.
    const TPositionColonne* positions = PositionsColonnes(E.Membre.AvecTVA(), E.RemiseSurLignes, code, unite);
    for (int i = 0; i < NbColonnesLignes; ++i) {
        const TNomsColonne& noms = NomsColonnesLignes[i];
        const TPositionColonne& p = positions[i];
        // Title and field go together, so that no heading is left over an empty column.
        if (!p.Imprimee()) {
            E.Supprimer(noms.Legende);
            E.Supprimer(noms.Champ);
            continue;
        }
        if (auto* legende = E.C<TQRPrintable>(noms.Legende)) {
            legende->Left = p.GaucheLegende;
            // A width of 0 means that the table gives none and the title keeps its design width.
            // Fields have no such case and take the table's width as it is.
            if (p.LargeurLegende > 0)
                legende->Width = p.LargeurLegende;
        }
        if (auto* champ = E.C<TQRPrintable>(noms.Champ)) {
            champ->Left = p.GaucheChamp;
            champ->Width = p.LargeurChamp;
        }
    }
    // Without a unit column the title has to cover hours as well as quantities, hence the other
    // caption.
    if (auto* quantite = E.C<TQRLabel>("LblQte"))
        quantite->SetCaption(unite ? E.Libelles.LibelleQuantite : E.Libelles.LibelleQteHr);
    if (E.Membre.Genre != TGenreEdition::Regroupe)
        return;
    // Done last, since the fit depends on the captions and widths set above.
    for (const TNomsColonne& noms : NomsColonnesLignes)
        if (auto* legende = E.C<TQRLabel>(noms.Legende))
            LegendeSurUneLigne(*legende);
}

void QrRemisePrint(TEditionVente& E, TQRDBText& Sender, QString& Value)
{
    // Read from the field's own data set, so type and amount belong to the line being printed.
    const QString type = Sender.DataSet->FieldByName(QStringLiteral("DF_TYPE_REMISE")).AsString();
    const double saisie = Sender.DataSet->FieldByName(QStringLiteral("DF_REMISE")).AsFloat();
    // The grouped layouts without VAT format the discount as it was entered, without rounding it first.
    const bool telleQuelle = E.Membre.Genre == TGenreEdition::Regroupe && !E.Membre.AvecTVA();
    // Rounded to two decimals before formatting, so 3.14159 reaches the format as 3.14, except in
    // the grouped layouts without VAT.
    const double remise = telleQuelle ? saisie : arrondi(saisie, 2);
    // "P" prints a percentage, "M" and "A" an amount in euros. For another type Value is left as
    // it was received.
    if (type == QLatin1String("P"))
        Value = TexteFormate(QStringLiteral("### ##0.00%;-### ##0.00;'"), remise);
    else if (type == QLatin1String("M") || type == QLatin1String("A"))
        Value = TexteFormate(QStringLiteral("### ##0.00€;-### ##0.00;'"), remise);
}
