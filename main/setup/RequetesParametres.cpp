#include "RequetesParametres.h"

#include "ConditionsRecherche.h"

const QStringList& ColonnesParamMEP()
{
    static const QStringList colonnes{QStringLiteral("MEP_TABLEAU"), QStringLiteral("MEP_HEADER"), QStringLiteral("MEP_RECAP"),
        QStringLiteral("MEP_MODPAI"), QStringLiteral("MEP_VIREMENT"), QStringLiteral("MEP_TVA"), QStringLiteral("MEP_POLICE_HEADER"),
        QStringLiteral("MEP_CHOIX")};
    return colonnes;
}

const QStringList& ColonnesParamTailleLogo()
{
    static const QStringList colonnes{
        QStringLiteral("FORCER_TAILLE"), QStringLiteral("LOGO_WIDTH"), QStringLiteral("LOGO_HEIGHT"), QStringLiteral("CHEMIN_LOGO_ORIGINE")};
    return colonnes;
}

const QStringList& ColonnesParamScan()
{
    static const QStringList colonnes{QStringLiteral("DPI"), QStringLiteral("INTENT"), QStringLiteral("SCAN_AREA")};
    return colonnes;
}

namespace {

// The rows whose Colonne begins with the text, in upper case, whatever its length.
int RechercherPar(TSQuery& q, const QString& Colonne, const QString& Texte, const QString& Ordre)
{
    TConditionsRecherche recherche;
    recherche.CommencePar(Colonne, QStringLiteral("TEXTE"), Texte);
    recherche.Preparer(q, QStringLiteral("SELECT CODE_POSTAL, VILLE FROM CODE_POSTAUX%1 ORDER BY ") + Ordre);
    q.Open();
    return q.RecordCount();
}

} // namespace

int RechercherParCodePostal(TSQuery& q, const QString& Texte)
{
    return RechercherPar(q, QStringLiteral("CODE_POSTAL"), Texte, QStringLiteral("CODE_POSTAL, VILLE"));
}

int RechercherParVille(TSQuery& q, const QString& Texte)
{
    return RechercherPar(q, QStringLiteral("VILLE"), Texte, QStringLiteral("VILLE, CODE_POSTAL"));
}
