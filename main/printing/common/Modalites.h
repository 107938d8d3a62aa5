#pragma once
// Payment terms, bank details, agreement line and closing mentions.

#include <QString>

class TEditionVente;

// Its components in the summary band, with their design values.
void ConstruireModalites(TEditionVente& E);
// Each pass: agreement line and due-date columns of quotes and orders, LblRCS.
void RemplirAccordEcheances(TEditionVente& E);
// Each pass: the payment-terms rows (first part).
void RemplirModalites(TEditionVente& E);
// The mention of the recovery indemnity printed under the payment terms.
inline constexpr char MentionIndemnite[]
    = "Art. D. 441-5. - Le montant de l'indemnité forfaitaire pour frais de recouvrement prévue au douzième alinéa du I de l'article "
      "L. 441-6 est fixé à 40 euros.";
// What an invoice states of a discount for early payment: the rate of its options row (DF_ESCOMPTE,
// in percent), or that there is none.
QString MentionEscompte(double Taux);
// The line LblEscompte under the indemnity line (Bas0 its bottom), or 17 under Bas0 without one,
// with the document's discount; the new bottom.
int PlacerEscompte(TEditionVente& E, int Bas0);
// Whether the legal category (a COD_CIV) owes the fixed recovery indemnity; it does without a
// CIVILITES row.
bool IndemniteDue(const QString& CodeCivilite);
// The print members' footer: on pre-printed paper the mentions the user chose, otherwise every one
// prints (calls RemplirPiedPage).
void MentionsPapier(TEditionVente& E);
// Each pass: payment mode and due date, penalties, bank details, the VAT block, the footer text,
// the page footer and the final frames (calls RemplirBlocTVA, RemplirPiedPage, EncadrerTotaux).
void RemplirMentionsFinales(TEditionVente& E);
