/*
 * Lays out the printed slip by placing labels, data fields, frames and rules at fixed pixel
 * positions on one band. ConstruireCopie runs once per entry of Copies, so the bank and customer
 * copies share their code and differ only by that table. A TConstructeur carries the band and the
 * dataset and creates each element. The fields name columns of MdBordereau->CdsBordereau, which
 * must be filled before the report runs. The end of the file registers both account variants for
 * the PDF exports.
 */
#include "FEBordereau.h"

#include "EditionsAutres.h"
#include "Etiquettes.h"
#include "FEBordereauIBANBIC.h"
#include "Formes.h"
#include "MBordereau.h"

#include <span>

namespace {

// What differs between the bank copy and the customer copy: places, and the text of the lines.
struct TCopie {
    const char* Suffixe;
    const char* Titre;
    int TitreX, TitreY;
    int EnteteX, BeneficiaireY, LigneInfosY, SignatureX;
    int BlocY, DetailY, PremiereLigneY;
    int TotalX, TotalCadreY, TotalTexteY;
    int IdentiteY, IdentiteValeurY;
    const char* ChampLigne;
};
// The positions depend on each other. In the bank copy the detail frame starts at 85 and is 234
// high, so it ends at 319, where the total's frame begins; in the customer copy 460 + 234 gives
// 694 in the same way. Moving one value means moving the others with it.
const TCopie Copies[] = {{"B", "Remise de chèques", 870, 4, 14, 16, 38, 182, 63, 85, 91, 870, 319, 325, 322, 346, "BQE_EMETTEUR_"},
    {"C", "Remise de chèques (exemplaire client)", 740, 372, 7, 394, 416, 175, 438, 460, 468, 719, 694, 699, 703, 725, "CLI_EMETTEUR_"}};

// One cell of the receiving account: caption, column, left edge and width. The heights come from
// TCopie, so the same cells serve both copies.
struct TIdentite {
    const char* Libelle;
    const char* Champ;
    int X, Largeur;
};
const TIdentite Rib[] = {{"Code Banque", "RBA_BANQUE", 10, 80}, {"Guichet", "RBA_GUICHET", 95, 80}, {"Numéro de compte", "RBA_COMPTE", 183, 112},
    {"Clé", "RBA_CLERIB", 305, 20}};
const TIdentite IbanBic[] = {{"IBAN", "RBA_IBAN", 7, 218}, {"BIC", "RBA_BIC", 231, 127}};

// Keeps a reference to the band, which must outlive it. The dataset may be null, in which case the
// fields are created without a source.
class TConstructeur {
public:
    TConstructeur(TQRBand& Bande, TDataSet* Donnees)
        : bande_(Bande)
        , donnees_(Donnees)
    {
    }

    // A Largeur of 0 means that the label takes the width of its text, so the font and the caption
    // are set before the automatic size. The height is twice the point size: 20 pixels for 10
    // points.
    TQRLabel& Texte(const QString& Nom, const QString& Legende, int X, int Y, int Points, bool Gras = false, int Largeur = 0,
        TAlignment Alignement = taLeftJustify)
    {
        TQRLabel& l = bande_.Ajouter<TQRLabel>(Nom);
        Police(l, Points, Gras);
        l.SetBounds(X, Y, Largeur, Points * 2);
        l.Alignment = Alignement;
        l.SetCaption(Legende);
        if (Largeur == 0)
            l.SetAutoSize(true);
        return l;
    }

    // Same width rule as Texte, but the text comes from the column Champ of the dataset.
    TQRDBText& Donnee(
        const QString& Champ, const QString& Nom, int X, int Y, int Largeur, int Points, bool Gras = false, TAlignment Alignement = taLeftJustify)
    {
        TQRDBText& d = bande_.Ajouter<TQRDBText>(Nom);
        Police(d, Points, Gras);
        d.SetBounds(X, Y, Largeur, Points * 2);
        d.Alignment = Alignement;
        d.DataSet = donnees_;
        d.DataField = Champ;
        if (Largeur == 0)
            d.SetAutoSize(true);
        return d;
    }

    void Cadre(const QString& Nom, int X, int Y, int Largeur, int Hauteur) { bande_.Ajouter<TQRShape>(Nom).SetBounds(X, Y, Largeur, Hauteur); }

    void Trait(const QString& Nom, int X, int Y, int Largeur, Qt::PenStyle Style = Qt::SolidLine)
    {
        TQRShape& s = bande_.Ajouter<TQRShape>(Nom);
        s.Shape = qrsHorLine;
        s.Pen.setStyle(Style);
        s.SetBounds(X, Y, Largeur, 3);
    }

    // A text of fixed caption followed by a field's value, 4 pixels after it.
    void TexteEtDonnee(const QString& Nom, const QString& Legende, const QString& Champ, int X, int Y)
    {
        // The label has been sized to its caption by now, so its width is known. A caption 90
        // pixels wide at X 14 puts the value at 108.
        const TQRLabel& l = Texte(QStringLiteral("Lbl") + Nom, Legende, X, Y, 10);
        Donnee(Champ, QStringLiteral("Qr") + Nom, X + l.Width + 4, Y, 0, 10);
    }

private:
    static void Police(TQRCustomLabel& C, int Points, bool Gras)
    {
        // Starts from the element's present font, so only size and weight change and the family is
        // kept.
        QFont police = C.Font();
        police.setPointSize(Points);
        police.setBold(Gras);
        C.SetFont(police);
    }

    TQRBand& bande_;
    TDataSet* donnees_;
};

// The suffix ends or enters each element's name, which keeps the copies apart on their shared
// band: "LblTitreB" and "LblTitreC", for instance.
void ConstruireCopie(TConstructeur& C, const TCopie& K, bool Iban)
{
    const QString s = QLatin1String(K.Suffixe);
    TQRLabel& titre = C.Texte(QStringLiteral("LblTitre") + s, QString::fromUtf8(K.Titre), K.TitreX, K.TitreY, 12, true);
    // Texte has no italic option, so the title's font is taken back after its size and weight are
    // set.
    QFont italique = titre.Font();
    italique.setItalic(true);
    titre.SetFont(italique);
    C.TexteEtDonnee(QStringLiteral("Beneficiaire") + s, QStringLiteral("Bénéficiaire :"), QStringLiteral("RBA_TITU"), K.EnteteX, K.BeneficiaireY);
    C.TexteEtDonnee(QStringLiteral("Date") + s, QStringLiteral("Le : "), QStringLiteral("DATE_REMISE"), K.EnteteX, K.LigneInfosY);
    C.Texte(QStringLiteral("LblSignature") + s, QStringLiteral("Signature :"), K.SignatureX, K.LigneInfosY, 10);
    C.TexteEtDonnee(QStringLiteral("NbrCheque") + s, QStringLiteral("Nombre de chèques :"), QStringLiteral("NBR_CHEQUE"), 706, K.LigneInfosY);

    // The two blocks of ten lines: emitter and amount columns.
    const int blocs[2][3] = {{7, 437, 443}, {535, 438, 973}};
    for (int b = 0; b < 2; ++b) {
        // Copy and block together, such as "B1" or "C2", since each copy repeats these frames
        // twice.
        const QString nb = s + QString::number(b + 1);
        const int x = blocs[b][0], largeur = blocs[b][1], xMontant = blocs[b][2];
        C.Cadre(QStringLiteral("ShpEnteteEmetteur") + nb, x, K.BlocY, largeur, 22);
        C.Cadre(QStringLiteral("ShpEnteteMontant") + nb, xMontant, K.BlocY, 64, 22);
        C.Texte(QStringLiteral("LblEmetteur") + nb, QStringLiteral("Emetteur"), x, K.BlocY + 4, 10, true, largeur, taCenter);
        C.Texte(QStringLiteral("LblMontant") + nb, QStringLiteral("Montant"), xMontant, K.BlocY + 4, 10, true, 64, taCenter);
        C.Cadre(QStringLiteral("ShpDetailEmetteur") + nb, x, K.DetailY, largeur, 234);
        C.Cadre(QStringLiteral("ShpDetailMontant") + nb, xMontant, K.DetailY, 64, 234);
    }
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n) {
        const bool gauche = n <= 10;
        const int y = K.PremiereLigneY + ((n - 1) % 10) * 23;
        const QString num = QString::number(n);
        C.Texte(QStringLiteral("LblLigne") + s + num, num + (n % 10 == 0 ? QStringLiteral(" -") : QStringLiteral("-")), gauche ? 10 : 539, y, 8);
        // The left block's label "10 -" reaches x 29, past the 15 pixels before the text: its texts
        // start a blank after it, at 32, and end where the block's end.
        C.Donnee(QLatin1String(K.ChampLigne) + num, QStringLiteral("QrEmetteur") + s + num, gauche ? 32 : 562, y, gauche ? 406 : 401, 8);
        C.Donnee(QStringLiteral("MNT_") + num, QStringLiteral("QrMontant") + s + num, gauche ? 444 : 974, y, 56, 8, false, taRightJustify);
    }

    C.Texte(QStringLiteral("LblTotal") + s, QStringLiteral("TOTAL REMISE"), K.TotalX, K.TotalCadreY + 4, 10, true);
    C.Cadre(QStringLiteral("ShpTotal") + s, 973, K.TotalCadreY, 64, 22);
    C.Donnee(QStringLiteral("MNT_REMISE"), QStringLiteral("QrTotal") + s, 975, K.TotalTexteY, 58, 8, true, taRightJustify);

    // For each cell, the caption stands above, the centred value below it, and a rule 17 pixels
    // under the top of the value.
    const auto identite = [&](std::span<const TIdentite> Lignes) {
        for (const TIdentite& i : Lignes) {
            const QString nom = QLatin1String(i.Champ) + s;
            C.Texte(QStringLiteral("Lbl") + nom, QString::fromUtf8(i.Libelle), i.X, K.IdentiteY, 10, false, i.Largeur, taCenter);
            C.Donnee(QLatin1String(i.Champ), QStringLiteral("Qr") + nom, i.X, K.IdentiteValeurY, i.Largeur, 10, false, taCenter);
            C.Trait(QStringLiteral("Trait") + nom, i.X, K.IdentiteValeurY + 17, i.Largeur);
        }
    };
    Iban ? identite(IbanBic) : identite(Rib);
}

} // namespace

TFrmEBordereau::TFrmEBordereau(bool NoirEtBlanc_)
    : TFrmEBordereau(NoirEtBlanc_, false)
{
}

// Both public layouts end up here: this class passes false for the RIB and TFrmEBordereauIBANBIC
// passes true.
TFrmEBordereau::TFrmEBordereau(bool NoirEtBlanc_, bool Iban)
    : NoirEtBlanc(NoirEtBlanc_)
{
    QrBordereau.Orientation = QPageLayout::Landscape;
    QrBordereau.TopMargin = 5.3;
    QrBordereau.BottomMargin = 5.3;
    QrBordereau.LeftMargin = 10;
    QrBordereau.RightMargin = 10;
    QrBordereau.ReportTitle = QStringLiteral("Bordereau de remise de chèques");
    QrBordereau.Font = QFont(QStringLiteral("Arial"), 10);
    QrBordereau.PrintIfEmpty = true;
    // Without the module the layout is still built, only with no data behind its fields.
    TDataSet* donnees = MdBordereau ? &MdBordereau->CdsBordereau : nullptr;
    QrBordereau.DataSet = donnees;
    // One record, one page: the whole slip is one band.
    TQRBand& bande = QrBordereau.AjouterBande(rbDetail, QStringLiteral("TitleBand1"));
    // Leaves room for the customer copy: its lowest rule starts at 725 + 17 = 742 and is 3 high,
    // so it ends at 745.
    bande.Height = 749;
    TConstructeur c(bande, donnees);
    for (const TCopie& copie : Copies)
        ConstruireCopie(c, copie, Iban);
    c.Trait(QStringLiteral("TraitSeparation"), 0, 368, 1047, Qt::DotLine);
}

TFrmEBordereau::~TFrmEBordereau() = default;

// The values passed to these callbacks are not used: the layouts read the module's print record,
// so PreparerImpression must have filled it beforehand. Each layout lives only while its callback
// runs, so Exporter has to finish with the report before returning.
void DefinirEditionsBordereauPDF()
{
    DefinirConstructionPDF(QStringLiteral("RM"), [](const TValeursEdition&, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmEBordereau edition(NoirEtBlanc);
        Exporter(edition.QrBordereau);
    });
    DefinirConstructionPDF(QStringLiteral("RM2"), [](const TValeursEdition&, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmEBordereauIBANBIC edition(NoirEtBlanc);
        Exporter(edition.QrBordereau);
    });
}
