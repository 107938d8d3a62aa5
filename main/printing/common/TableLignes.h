#pragma once
// The line table: column captions, the columns of each line and the web-link row.

class TEditionVente;
class TQRDBText;
class QString;

// Its components in the column header, detail and web-link bands, with their design values.
void ConstruireTableLignes(TEditionVente& E);
// Each pass: the price mode of the line columns (VAT members: FACTURER_TTC).
void ModePrixLignes(TEditionVente& E);
// Each pass: the column set and the column geometry.
void RemplirTableLignes(TEditionVente& E);
// The print handler of the line-discount field.
void QrRemisePrint(TEditionVente& E, TQRDBText& Sender, QString& Value);
