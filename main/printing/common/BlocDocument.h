#pragma once
// The document header block (number, date, customer code, payment, due date, customer order),
// the object and comment lines, and the state stamps (a credit note's duplicate stamp in the
// summary band).

class TEditionVente;

// Its components in the page header, with their design values.
void ConstruireBlocDocument(TEditionVente& E);
// Each pass: the header block (with a credit note's payment cells and value colours), the stamps
// and the reference lines, then E.EncadrerTableau().
void RemplirBlocDocument(TEditionVente& E);
