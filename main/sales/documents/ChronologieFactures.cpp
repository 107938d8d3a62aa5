#include "ChronologieFactures.h"

#include "QrSigma.h"

namespace {

const QString FormatDate = QStringLiteral("dd/MM/yyyy");

struct TFactureDatee {
    QString Numero;
    QDate Date;
};

// The latest-dated invoice of Numero's series numbered before it (or up to it, Numero included)
// and dated after Date; none when there is none or Numero carries no counter (a number typed
// outside any series).
TFactureDatee PosterieureDansSerie(const QString& Numero, const QDate& Date, bool Inclus)
{
    const qsizetype tiret = Numero.lastIndexOf(QLatin1Char('-'));
    bool chiffres = false;
    const qlonglong compteur = Numero.mid(tiret + 1).toLongLong(&chiffres);
    if (!chiffres)
        return {};
    // The text after the prefix is all digits for a number of the series: its counter.
    const QString suite = QStringLiteral("SUBSTRING(DF_NUM FROM CAST(:DEBUT AS INTEGER))");
    TSQuery posterieure;
    // The invoices dated after the day come first, by the index of the invoices' dates: they are
    // few, where the series holds the whole year (the prefix is kept off its index for that).
    posterieure.SetSQL(QStringLiteral("SELECT FIRST 1 DF_NUM, CAST(DF_DATE AS DATE) DF_DATE FROM FACTDEV WHERE DF_TYPE = 'FA' "
                                      "AND DF_DATE >= :LENDEMAIN AND DF_NUM || '' STARTING WITH :PREFIXE "
                                      "AND IIF(%1 SIMILAR TO '[0-9]{1,18}', CAST(%1 AS BIGINT), NULL) %2 :COMPTEUR ORDER BY 2 DESC, 1 DESC")
                           .arg(suite, Inclus ? QStringLiteral("<=") : QStringLiteral("<")));
    posterieure.ParamByName(QStringLiteral("PREFIXE")).SetAsString(Numero.left(tiret + 1));
    posterieure.ParamByName(QStringLiteral("DEBUT")).SetAsInteger(int(tiret) + 2);
    posterieure.ParamByName(QStringLiteral("COMPTEUR")).SetValue(compteur);
    posterieure.ParamByName(QStringLiteral("LENDEMAIN")).SetAsDateTime(QDateTime(Date.addDays(1), QTime(0, 0)));
    posterieure.Open();
    if (posterieure.IsEmpty())
        return {};
    return {posterieure.FieldByName(QStringLiteral("DF_NUM")).AsString(), posterieure.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date()};
}

// The refusal of Sujet (the date refused) when an invoice of Numero's series stands after Date.
QString RefusSerie(const QString& Type, const QString& Numero, const QDate& Date, bool Inclus, const QString& Sujet)
{
    if (Type != QLatin1String("FA"))
        return {};
    const TFactureDatee facture = PosterieureDansSerie(Numero, Date, Inclus);
    if (facture.Numero.isEmpty())
        return {};
    return Sujet
        + QStringLiteral(" ne peut être antérieure au %1, date de la facture N° %2, veuillez vérifier votre saisie")
              .arg(facture.Date.toString(FormatDate), facture.Numero);
}

} // namespace

QString RefusDateFacture(const QString& Type, const QString& Numero, const QDate& Date)
{
    return RefusSerie(Type, Numero, Date, false, QStringLiteral("La date de la facture"));
}

QString RefusDateValidation(const QString& Type, const QString& Numero, const QDate& Date)
{
    return RefusSerie(Type, Numero, Date, true, QStringLiteral("La date de validation de la facture N° ") + Numero);
}

QString RefusDateAcceptation(const QString& Type, const QDate& DateDocument, const QDate& Date)
{
    if (!DateDocument.isValid() || Date >= DateDocument)
        return {};
    const QString document = Type == QLatin1String("BC") ? QStringLiteral("du bon de commande") : QStringLiteral("du devis");
    return QStringLiteral("La date d'acceptation %1 ne peut être antérieure au %2, date %1, veuillez vérifier votre saisie")
        .arg(document, DateDocument.toString(FormatDate));
}
