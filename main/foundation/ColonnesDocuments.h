#pragma once
// What the lists of invoices and deposit invoices share in their grids: the text of a document's
// kind, and the widths of the number, object and customer columns by the numbering settings.

#include <QList>
#include <QString>

#include <span>

class TField;

// "FA" reads "Facture", "AV" "Avoir", "AC" "Acompte", any other kind nothing; and back, any other
// text storing nothing.
void TexteTypeDocument(TField& Sender, QString& Text, bool DisplayText);
void SaisieTypeDocument(TField& Sender, const QString& Text);

// The widths of the three columns for one length of the longest number (invoice, deposit
// invoice or credit note), with and without the object of documents (SAISIE_REFERENCE).
struct TLargeursNumero {
    int Longueur, Numero, ObjetAvec, RaisocAvec, RaisocSans;
};
// Sets the widths of the columns ColNum, ColRef and ColRaisoc from the row of Table for the
// longest number, the object hidden without SAISIE_REFERENCE; another length keeps them.
void LargeursParNumero(QList<int>& Largeurs, int ColNum, int ColRef, int ColRaisoc, std::span<const TLargeursNumero> Table);
