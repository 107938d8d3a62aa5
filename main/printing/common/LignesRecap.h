#pragma once
// The rows of the amounts that invoices and credit notes share in their recap: the gross total,
// the fees, the global discount, the VAT rows or the net of taxes, the net box and the discount
// mention. Each row is a shape and two labels, stacked from the gross total down.

#include <QColor>
#include <QString>

class TEditionVente;

struct TLigneRecap {
    const char* Forme;
    const char* Legende;
    const char* Montant;
};
inline constexpr TLigneRecap LigneBrut{"QrPdfTotalBrut", "LblMontantTTC", "MontantTTC"};
inline constexpr TLigneRecap LigneFraisDossier{"QrPdfFraisDoss", "LblFraisDoss", "FraisDossier"};
inline constexpr TLigneRecap LigneFraisPort{"QrPdfFraisPort", "LblFraisPort", "FraisPort"};
inline constexpr TLigneRecap LigneRemise{"QrPdfRemise", "LblRemise", "Remise"};
inline constexpr TLigneRecap LigneNetHT{"QrPdfMntHT", "LblMntHT", "MntHT"};
inline constexpr TLigneRecap LigneTVA{"QrPdfMntTVA", "LblTotTVA", "MntTVA"};
inline constexpr TLigneRecap LigneTTC{"QrPdfMontantBrut", "LblTotalBrut", "MontantBrut"};
inline constexpr TLigneRecap LigneNet{"QrPdflblMntTotal", "LblNetAPayer", "NetAPayer"};

// The light grey of the shaded rows.
inline const QColor TeinteRecap(243, 243, 244);
inline constexpr int PasRecap = 26;

// Where the next printed row goes and its number, from 1 under the gross total.
struct TCurseurRecap {
    int Haut = 0;
    int Numero = 1;
};

void RetirerLigne(TEditionVente& E, const TLigneRecap& L);
void ColorerLigne(TEditionVente& E, const TLigneRecap& L, const QColor& Fond);
void DeplacerLigne(TEditionVente& E, const TLigneRecap& L, int HautForme, int HautTextes);
// A printed row: at the running top, tinted on even numbers in colour, white otherwise.
void ImprimerLigne(TEditionVente& E, const TLigneRecap& L, TCurseurRecap& Curseur, int DecalageForme = 0);

// With VAT every amount is rounded to cents before it prints.
QString MontantRecap(const TEditionVente& E, const QString& Format, double Valeur);
// A number column of the document, of the options row: 0 when the row is missing.
double ReelDocument(const TEditionVente& E, const char* Champ);
double ReelOption(const TEditionVente& E, const char* Champ);

struct TMontantsRecap {
    double TotalDocument = 0; // with VAT the TTC total, without it the net of taxes
    bool RemiseGlobale = false;
    double MontantRemiseGlobale = 0;
};
// The gross total (tinted), the fees, the discount and, with VAT, the net before tax, the VAT and
// the TTC rows, without VAT the net-of-taxes row when a fee or the discount printed; the cursor is
// left under the last.
TMontantsRecap ImprimerMontantsRecap(TEditionVente& E, TCurseurRecap& Curseur);
// The net box at the cursor, its texts 6 lower.
void PlacerNetRecap(TEditionVente& E, const TCurseurRecap& Curseur);
// Under the net box while the lines or the document carry a discount, removed otherwise: with
// VAT it keeps its room blank, without VAT it tells the discount and its share.
void PlacerMentionRemise(TEditionVente& E, const TMontantsRecap& Montants);
// The gross total of the lines.
void EcrireTotalBrut(TEditionVente& E);
// The payment-terms frame from its title bar down to its last row.
void EncadrerModalites(TEditionVente& E);
// The recap frame from its title bar down to the net box.
void EncadrerRecapitulatif(TEditionVente& E, const char* Titre);
