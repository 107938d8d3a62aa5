#include "ReglesEntreprise.h"

#include "DataSet.h"
#include "Messages.h"
#include "UClassesRegles.h"

namespace {

QString Texte(const TDataSet& e, const char* colonne)
{
    return e.FieldByName(QLatin1String(colonne)).AsString();
}

void Drapeau(TDataSet& e, const char* colonne, bool vrai)
{
    e.FieldByName(QLatin1String(colonne)).SetAsString(vrai ? QStringLiteral("T") : QStringLiteral("F"));
}

const QString MessagePrefixe = QStringLiteral("Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie");
const QString MessageFixe
    = QStringLiteral("Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie");

struct Numero {
    const char* prefixe;
    const char* numero;
    const char* controlePrefixe;
    const char* controleNumero;
    QString longueur;
    QString premier;
    QString chiffres;
};

} // namespace

std::optional<TRefus> ControleTelephones(const TDataSet& e, bool Assistant)
{
    const auto neufChiffres = [](const char* quoi) {
        return QStringLiteral("Vous devez saisir 9 chiffres pour le n° de %1 lorsque le préfixe est +33 (France), veuillez vérifier votre saisie")
            .arg(QString::fromUtf8(quoi));
    };
    const Numero numeros[] = {
        {"ENT_PREF_TEL", "ENT_TEL", Assistant ? "EdCliPRefTel" : "", "EdEntTel", neufChiffres("téléphone fixe"), MessageFixe,
            QStringLiteral("1234589")},
        {"ENT_PREF_FAX", "ENT_FAX", "EdCliPRefFax", "EdCliFax", neufChiffres(Assistant ? "téléphone du fax" : "fax"), MessageFixe,
            QStringLiteral("1234589")},
        {"ENT_PREF_PORT", "ENT_PORTABLE", "EdEntPrefPort", "EdEntPort", neufChiffres("téléphone portable"),
            QStringLiteral("Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie"),
            QStringLiteral("67")},
    };
    for (const Numero& n : numeros) {
        const QString prefixe = Texte(e, n.prefixe);
        const QString numero = Texte(e, n.numero);
        if (!prefixe.isEmpty() && !prefixe.startsWith(QLatin1Char('+')))
            return TRefus{MessagePrefixe, QLatin1String(n.controlePrefixe)};
        if (numero.isEmpty() || prefixe != QLatin1String("+33"))
            continue;
        if (numero.size() != 9)
            return TRefus{n.longueur, QLatin1String(n.controleNumero)};
        if (!n.chiffres.contains(numero.front()))
            return TRefus{n.premier, QLatin1String(n.controleNumero)};
    }
    return std::nullopt;
}

bool AdresseVide(const QString& Ligne1, const QString& Ligne2, const QString& LieuDit)
{
    return Ligne1.trimmed().isEmpty() && Ligne2.trimmed().isEmpty() && LieuDit.trimmed().isEmpty();
}

void ReagirCodePostal(TField& ENT_CP)
{
    TDataSet& e = ENT_CP.DataSet();
    const QString departement = ENT_CP.AsString().left(2);
    const auto regler = [&e](const char* colonne, bool dedans) {
        if (dedans)
            Drapeau(e, colonne, true);
        else if (Texte(e, colonne) == QLatin1String("T"))
            Drapeau(e, colonne, false);
    };
    regler("ENT_ALSACE", departement == QLatin1String("67") || departement == QLatin1String("68"));
    regler("ENT_MOSELLE", departement == QLatin1String("57"));
}

void ReagirSIRET(TField& ENT_SIRET)
{
    const QString siret = ENT_SIRET.AsString();
    if (SIRETValide(siret))
        ENT_SIRET.DataSet().FieldByName(QStringLiteral("ENT_SIREN")).SetAsString(siret.left(9));
}

void ReagirDebutActivite(TDataSet& e, const QDateTime& Debut, bool Liberal, const std::function<void(bool CaseSSI, bool AnneeSSI)>& ActiverSSI)
{
    const QDate jour = Debut.date();
    const auto rattacher = [&] {
        Drapeau(e, "SSI", true);
        e.FieldByName(QStringLiteral("ANNEE_SSI")).SetAsInteger(jour.year());
    };
    if (jour >= QDate(2019, 1, 1)) {
        Drapeau(e, "ACCRE", MessageDlgInfoAsk(QStringLiteral("Etes-vous éligible à l'exonération de début d'activité ?"), QString()));
        if (Liberal)
            rattacher();
        ActiverSSI(false, false);
        return;
    }
    Drapeau(e, "ACCRE", MessageDlgInfoAsk(QStringLiteral("Etes-vous bénéficiaire de l'ACRE ?"), QString()));
    if (jour >= QDate(2018, 1, 1)) {
        if (Liberal)
            rattacher();
        else
            ActiverSSI(false, false);
        return;
    }
    if (!Liberal)
        ActiverSSI(false, false);
    else
        ActiverSSI(true, Texte(e, "SSI") == QLatin1String("T"));
}
