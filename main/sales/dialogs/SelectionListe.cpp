/*
 * Ticks and unticks rows of a list by writing a one-character column, and keeps the button's
 * caption in step, since that caption is the only record of what the next click does.
 */
#include "SelectionListe.h"

#include "DataSet.h"
#include "Field.h"
#include "OutilsDonnees.h"

#include <QAbstractButton>

using namespace donnees;

namespace {

// SelectionnerTous compares the caption with this exact text, so a button showing anything else
// unticks.
const QString Tous = QStringLiteral("Tous");
const QString Aucun = QStringLiteral("Aucun");

} // namespace

int NombreSelectionnes(const TDataSet& Liste, const QString& Champ)
{
    int nombre = 0;
    for (int r = 0; r < Liste.RecordCount(); ++r)
        Liste.WithRecord(r, [&] { nombre += Liste.FieldByName(Champ).AsString() == oui; });
    return nombre;
}

void BasculerSelection(TDataSet& Liste, const QString& Champ, QAbstractButton* BtnTous)
{
    if (Liste.IsEmpty())
        return;
    TField& coche = Liste.FieldByName(Champ);
    const bool cochee = coche.AsString() == oui;
    Liste.Edit();
    coche.SetAsString(cochee ? non : oui);
    Liste.Post();
    // Counted after the Post so that the new tick is included: with three rows, ticking the third
    // gives 3 of 3 and "Aucun".
    BtnTous->setText(NombreSelectionnes(Liste, Champ) == Liste.RecordCount() ? Aucun : Tous);
}

void SelectionnerTous(TDataSet& Liste, const QString& Champ, QAbstractButton* BtnTous)
{
    const bool cocher = BtnTous->text() == Tous;
    // The loop moves the cursor, so the row is noted here and restored afterwards.
    const int courante = Liste.RecNo();
    TField& coche = Liste.FieldByName(Champ);
    for (Liste.First(); !Liste.Eof(); Liste.Next()) {
        Liste.Edit();
        coche.SetAsString(cocher ? oui : non);
        Liste.Post();
    }
    if (courante > 0)
        Liste.SetRecNo(courante);
    BtnTous->setText(cocher ? Aucun : Tous);
}
