#include "CotisationsActivite.h"

#include "DataSet.h"

TValeursCotisations ValeursCotisations(const TDataSet& e)
{
    const auto texte = [&e](const char* colonne) { return e.FieldByName(QLatin1String(colonne)).AsString(); };
    TValeursCotisations v;
    v.Activite = e.FieldByName(QStringLiteral("ACTIVITE")).AsInteger();
    v.EntCipavPrinc = texte("ENT_CIPAV_PRINC");
    v.EntAlsace = texte("ENT_ALSACE");
    v.DateDebAccre = e.FieldByName(QStringLiteral("DATE_DEB_ACCRE")).AsDateTime().date();
    v.EntMoselle = texte("ENT_MOSELLE");
    v.EntCaisse = texte("ENT_CAISSE");
    v.NumRCS = texte("NUM_RCS");
    v.NumRM = texte("NUM_RM");
    v.SSI = texte("SSI");
    v.AnneeSSI = e.FieldByName(QStringLiteral("ANNEE_SSI")).AsInteger();
    return v;
}
