/*
 * Turns a document's stored kind into its French label and back through one shared table, so a
 * kind added there works in both directions. It also picks three grid column widths from a table
 * given by the caller, using the global numbering settings.
 */
#include "ColonnesDocuments.h"

#include "Field.h"
#include "UClassesParam.h"

#include <algorithm>
#include <utility>

namespace {

const std::pair<const char*, const char*> LibellesTypes[] = {{"FA", "Facture"}, {"AV", "Avoir"}, {"AC", "Acompte"}};

} // namespace

void TexteTypeDocument(TField& Sender, QString& Text, bool)
{
    Text.clear();
    for (const auto& [code, libelle] : LibellesTypes)
        if (Sender.AsString() == QLatin1String(code))
            Text = QString::fromLatin1(libelle);
}

void SaisieTypeDocument(TField& Sender, const QString& Text)
{
    for (const auto& [code, libelle] : LibellesTypes)
        if (Text == QLatin1String(libelle)) {
            Sender.SetAsString(QString::fromLatin1(code));
            return;
        }
    Sender.SetAsString(QString());
}

void LargeursParNumero(QList<int>& Largeurs, int ColNum, int ColRef, int ColRaisoc, std::span<const TLargeursNumero> Table)
{
    // Lengths of 6, 8 and 7 give 8; without Prefixe the length is 0, which matches a row only if
    // Table has one for 0.
    const int longueur = Prefixe ? std::max({Prefixe->WLgNumFact(), Prefixe->WLgNumFactD(), Prefixe->WLgNumFactAV()}) : 0;
    const bool reference = ParamGeneraux && ParamGeneraux->WSaisieReference();
    for (const TLargeursNumero& l : Table)
        if (l.Longueur == longueur) {
            // Largeurs must already hold these three positions, as indexing a QList does not
            // enlarge it.
            Largeurs[ColNum] = l.Numero;
            Largeurs[ColRef] = reference ? l.ObjetAvec : 0;
            Largeurs[ColRaisoc] = reference ? l.RaisocAvec : l.RaisocSans;
        }
}
