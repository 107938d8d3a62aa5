#include "RequetesParametres.h"

void EnCache(TSQuery& q, const QString& sql, const QString& table, const QStringList& cles, const QStringList& colonnes)
{
    q.SetSQL(sql);
    if (table.isEmpty())
        q.CachedUpdates = true;
    else
        q.WriteThrough(*new TSUpdateSQL(&q), table, cles, colonnes);
}

void SansCle(TSQuery& q, const QString& table, const QStringList& colonnes)
{
    EnCache(q, QStringLiteral("Select * From ") + table, table, {}, colonnes);
}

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

int RechercherParCodePostal(TSQuery& q, const QString& Texte)
{
    q.Close();
    q.SetSQL(QStringLiteral("SELECT CODE_POSTAL, VILLE FROM CODE_POSTAUX WHERE CODE_POSTAL STARTING WITH :TEXTE ORDER BY CODE_POSTAL, VILLE"));
    q.ParamByName(QStringLiteral("TEXTE")).SetAsString(Texte.toUpper());
    q.Open();
    return q.RecordCount();
}

int RechercherParVille(TSQuery& q, const QString& Texte)
{
    q.Close();
    q.SetSQL(QStringLiteral("SELECT CODE_POSTAL, VILLE FROM CODE_POSTAUX WHERE VILLE STARTING WITH :TEXTE ORDER BY VILLE, CODE_POSTAL"));
    q.ParamByName(QStringLiteral("TEXTE")).SetAsString(Texte.toUpper());
    q.Open();
    return q.RecordCount();
}
