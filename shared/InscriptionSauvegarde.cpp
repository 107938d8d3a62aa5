/*
 * Adds the backup's row to one dataset, then writes the same moment into the current row of the
 * other, when it has one.
 */
#include "InscriptionSauvegarde.h"

#include "DataSet.h"

void InscrireSauvegarde(TDataSet& Liste, TDataSet& Param, const QString& Version, const QString& Dossier, const QString& NomFichier,
    const QDateTime& Moment)
{
    Liste.Close();
    Liste.Open();
    Liste.Append();
    Liste.FieldByName(QStringLiteral("DATE_SVG")).SetAsDateTime(Moment);
    Liste.FieldByName(QStringLiteral("VERSION_APP")).SetAsString(Version);
    Liste.FieldByName(QStringLiteral("VERSION_MOT")).SetAsString(Version);
    Liste.FieldByName(QStringLiteral("DATE_REST")).Clear();
    Liste.FieldByName(QStringLiteral("CHEMIN")).SetAsString(Dossier);
    Liste.FieldByName(QStringLiteral("NOM_FIC")).SetAsString(NomFichier);
    Liste.Post();
    Param.Close();
    Param.Open();
    // The new row in Liste is already posted here, so an empty Param skips only the date of the
    // last backup.
    if (Param.IsEmpty())
        return;
    Param.Edit();
    Param.FieldByName(QStringLiteral("SVG_DATE_DERN_SVG")).SetAsDateTime(Moment);
    Param.Post();
}
