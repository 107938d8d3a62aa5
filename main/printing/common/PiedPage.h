#pragma once
// The page footer (legal mentions, edition date, page number), the footer text and the payment
// coupon; a credit note's footer has the mentions alone, stacked from the top of the band.

#include <QString>

class TEditionVente;

// Its components in the page footer band (and EdPiedDePage in the summary), with their design values.
void ConstruirePiedPage(TEditionVente& E);
// From the closing mentions: the footer arrangement and the coupon. A credit note's footer step,
// late in its preparation.
void RemplirPiedPage(TEditionVente& E);
// From the constructor, before the captions: the footer text of an entity document.
void ChargerEntite(TEditionVente& E, bool ModeEntite, const QString& Entite);

// The SIRET text of the registration line: the SIRET and NAF numbers, or the pending registration
// (written with two blanks by the PDF members).
QString TexteSiret(const TEditionVente& E);
