/*
 * Queries the INSEE services and stores what they answer. A search builds its path, Appel sends it
 * with the token from accestokeninsee, ALire sorts the status, and one of the two ReadJSON
 * functions parses the body and writes to a dataset. The small JSON readers refuse an unexpected
 * shape by a message and an abort, and both parsers finish reading before they write, so a bad
 * answer changes no data.
 */
#include "ServiceInsee.h"

#include "AppSettings.h"
#include "DataSet.h"
#include "DbError.h"
#include "FormatsUrssaf.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "ProtectionSecret.h"
#include "TransactionGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString ReglageHote = QStringLiteral("Installation/ServiceInsee");
const QString ReglageCle = QStringLiteral("Installation/CleInsee");
const QString ReglageSecret = QStringLiteral("Installation/SecretInsee");

// Abort leaves by an exception, so nothing after a call to Refus runs; the readers below count on
// this and have no return after it.
[[noreturn]] void Refus(const QString& Message)
{
    MessageDlgErreur(Message);
    Abort();
}

const TEchecsService EchecsInsee{InseeInjoignable, InseeSansReponse, InseeCertificat, InseeIllisible};

// The service's host and the path are joined as they are, so the path must begin with a slash and
// be already percent-encoded.
TReponseHttp Appel(const TServiceInsee& Service, const QByteArray& Chemin, const QString& Jeton)
{
    TRequeteHttp requete;
    requete.Adresse = Service.Hote + Chemin;
    requete.Entetes = {{"Authorization", "Bearer " + Jeton.toUtf8()}, {"Accept", "application/json"}, {"Content-Type", "application/json"}};
    return EnvoyerService(Service, requete, EchecsInsee);
}

// True on 200, the answer to read. A 404 or a 500, and a 403 when the search tells it, is told and
// aborts; any other status is left unsaid.
bool ALire(const TReponseHttp& Reponse, bool Dire403)
{
    switch (Reponse.Statut) {
    case 200:
        return true;
    // Only the SIRET search asks for the 403 message; for the commune search a 403 ends like an
    // unlisted status, with false. The cases that call Abort do not run on into the next one.
    case 403:
        if (!Dire403)
            return false;
        MessageDlgInfo(InseeAccesRefuse);
        Abort();
    case 404:
        MessageDlgInfo(InseeAucunResultat);
        Abort();
    case 500:
        Refus(InseeErreurInterne);
    default:
        return false;
    }
}

// Accepts an object or an array at the top; each caller checks which one it got.
QJsonDocument Document(const QByteArray& Texte)
{
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(Texte, &erreur);
    if (erreur.error != QJsonParseError::NoError || document.isNull())
        Refus(InseeIllisible);
    return document;
}

// A missing member and a null one are refused alike, since neither is an object.
QJsonObject Objet(const QJsonObject& Parent, const QString& Nom)
{
    const QJsonValue valeur = Parent.value(Nom);
    if (!valeur.isObject())
        Refus(InseeIllisible);
    return valeur.toObject();
}

// A member as a text, nullopt for a JSON null; a missing member, or one that is no plain value,
// makes the answer unreadable.
std::optional<QString> Texte(const QJsonObject& Parent, const QString& Nom)
{
    const QJsonValue valeur = Parent.value(Nom);
    switch (valeur.type()) {
    case QJsonValue::Null:
        return std::nullopt;
    case QJsonValue::String:
        return valeur.toString();
    case QJsonValue::Double:
        // Seventeen significant digits keep a long number whole: 12345678901234 comes out as those
        // 14 digits, not in exponent form.
        return QString::number(valeur.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return valeur.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays, objects and missing members end here, as a missing member reads as Undefined.
    default:
        Refus(InseeIllisible);
    }
}

// Only a JSON null becomes an empty text; a missing member is still refused by Texte.
QString TexteOuVide(const QJsonObject& Parent, const QString& Nom)
{
    return Texte(Parent, Nom).value_or(QString());
}

// The date of a member; null when the member is, unreadable when it is no date.
QDate Date(const QJsonObject& Parent, const QString& Nom)
{
    const std::optional<QString> texte = Texte(Parent, Nom);
    if (!texte)
        return {};
    const QDate date = ExtraireDateJSON(*texte);
    if (!date.isValid())
        Refus(InseeIllisible);
    return date;
}

} // namespace

TServiceInsee ServiceInsee()
{
    TServiceInsee service;
    service.Hote = HoteReglage(ReglageHote, QStringLiteral("https://api.insee.fr"));
    const auto reglages = OuvrirRegistre();
    service.Cle = reglages->value(ReglageCle).toString();
    // The last argument is the message for a stored secret that cannot be read on this machine.
    service.Secret = DeprotegerSecret(reglages->value(ReglageSecret).toString(), SecretInseeIllisible);
    return service;
}

void EnregistrerCompteInsee(const QString& Hote, const QString& Cle, const QString& Secret)
{
    // Done before the registry is touched, so that a failure here cannot leave a new host or key
    // beside the old secret.
    const QString protege = ProtegerSecret(Secret);
    const auto reglages = OuvrirRegistre();
    reglages->setValue(ReglageHote, Hote);
    reglages->setValue(ReglageCle, Cle);
    reglages->setValue(ReglageSecret, protege);
}

// The settings are read anew at each call, so a changed account is used from the next token on.
QString accestokeninsee()
{
    const TServiceInsee service = ServiceInsee();
    return DemanderJeton(service, CheminJetonInsee, service.Cle, service.Secret, "grant_type=client_credentials", EchecsInsee, JetonInseeSansAcces);
}

bool RechercheDataSIRETInsee(const QString& token, const QString& siret, TDataSet& Adherent)
{
    // Encoding keeps the typed text a single path segment: "123/45" is sent as "123%2F45".
    const TReponseHttp reponse = Appel(ServiceInsee(), CheminSiretInsee + QUrl::toPercentEncoding(siret.trimmed()), token);
    if (ALire(reponse, true))
        ReadJSONINSEESIRET(reponse.Corps, Adherent);
    return true;
}

void ReadJSONINSEESIRET(const QByteArray& answer_text, TDataSet& Adherent)
{
    // An answer that is an array gives an empty object here, which Objet then refuses for want of
    // "etablissement".
    const QJsonObject etablissement = Objet(Document(answer_text).object(), QStringLiteral("etablissement"));
    const QJsonObject adresse = Objet(etablissement, QStringLiteral("adresseEtablissement"));
    const QJsonObject unite = Objet(etablissement, QStringLiteral("uniteLegale"));

    // Null or blank parts are skipped, so the join leaves no double spaces: "12", null and "DES
    // LILAS" give "12 DES LILAS".
    QStringList voie;
    for (const QString& partie : {QStringLiteral("numeroVoieEtablissement"), QStringLiteral("typeVoieEtablissement"), QStringLiteral("libelleVoieEtablissement")})
        if (const std::optional<QString> texte = Texte(adresse, partie); texte && !texte->trimmed().isEmpty())
            voie << texte->trimmed();
    // Kept optional because null carries meaning: a first name marks a sole trader, entered as
    // "(EI) ", first name and surname, while null selects the company name instead. An empty first
    // name still counts as given.
    const std::optional<QString> prenom = Texte(unite, QStringLiteral("prenomUsuelUniteLegale"));
    const QString nom = TexteOuVide(unite, QStringLiteral("nomUniteLegale"));
    const QString denomination = TexteOuVide(unite, QStringLiteral("denominationUniteLegale"));
    const QString entreprise = prenom ? QStringLiteral("(EI) ") + *prenom + QLatin1Char(' ') + nom : denomination;
    const QString codePostal = TexteOuVide(adresse, QStringLiteral("codePostalEtablissement"));
    const QString commune = TexteOuVide(adresse, QStringLiteral("libelleCommuneEtablissement"));
    const QString numeroSiret = TexteOuVide(etablissement, QStringLiteral("siret"));
    const QString ape = TexteOuVide(unite, QStringLiteral("activitePrincipaleUniteLegale"));
    const QString siren = TexteOuVide(etablissement, QStringLiteral("siren"));
    const QDate creation = Date(unite, QStringLiteral("dateCreationUniteLegale"));

    // Only a browsed row needs Edit; one being inserted or edited stays in that state and keeps
    // the values already entered.
    if (Adherent.State() == dsBrowse)
        Adherent.Edit();
    // Cuts a text to the column's declared size: with a size of 5, "750011" becomes "75001". A
    // size of 0 means no limit is known, and the text goes in whole.
    const auto ecrire = [&Adherent](const char* Colonne, const QString& Valeur) {
        TField& champ = Adherent.FieldByName(QLatin1StringView(Colonne));
        champ.SetAsString(champ.Size() > 0 ? Valeur.left(champ.Size()) : Valeur);
    };
    ecrire("ENTREPRISE", entreprise);
    ecrire("ADR_ENT", voie.join(QLatin1Char(' ')));
    ecrire("CODE_POSTAL", codePostal);
    ecrire("COMMUNE", commune);
    ecrire("SIRET", numeroSiret);
    ecrire("ENT_APE", ape);
    ecrire("ENT_SIREN", siren);
    // A null creation date is written as null, so a date from an earlier fill does not remain.
    Adherent.FieldByName(QLatin1StringView("DATE_DEBUT_ACT")).SetValue(creation.isValid() ? QVariant(creation) : QVariant());
    Adherent.Post();
}

bool RechercheCodeInsee(const QString& token, const QString& date_text, const QString& commune_name, bool overseas)
{
    // Both texts are encoded as UTF-8 before they join the query: "Orléans" becomes
    // "Orl%C3%A9ans".
    const QByteArray requete = CheminCommunesInsee + "?date=" + QUrl::toPercentEncoding(date_text) + "&filtreNom="
        + QUrl::toPercentEncoding(commune_name) + "&com=" + (overseas ? "True" : "False");
    const TReponseHttp reponse = Appel(ServiceInsee(), requete, token);
    if (!ALire(reponse, false))
        return false;
    ReadJSONINSEE(reponse.Corps);
    return true;
}

// Works in two stages: the whole answer is first read into a list in memory, and only then are the
// dataset and the table touched. An empty array is accepted and simply empties the last search.
void ReadJSONINSEE(const QByteArray& answer_text)
{
    struct Commune {
        QString code, intitule, sansArticle, type;
        QDate creation, suppression;
    };
    const QJsonDocument document = Document(answer_text);
    if (!document.isArray())
        Refus(InseeIllisible);
    std::vector<Commune> communes;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            Refus(InseeIllisible);
        const QJsonObject objet = element.toObject();
        Commune commune;
        commune.code = Texte(objet, QStringLiteral("code")).value_or(QString());
        commune.intitule = TexteOuVide(objet, QStringLiteral("intitule"));
        commune.sansArticle = TexteOuVide(objet, QStringLiteral("intituleSansArticle"));
        commune.type = TexteOuVide(objet, QStringLiteral("type"));
        commune.creation = Date(objet, QStringLiteral("dateCreation"));
        // The only member that may be missing: it is tested first because Texte refuses an absent
        // one. Missing or null, it leaves the date invalid, and the column is then not set.
        if (objet.contains(QStringLiteral("dateSuppression")))
            commune.suppression = Date(objet, QStringLiteral("dateSuppression"));
        // A null code or creation date passes the readers as an empty value, so it is refused
        // here; the two together identify a version of a commune.
        if (commune.code.isEmpty() || !commune.creation.isValid())
            Refus(InseeIllisible);
        // The same version of a commune given twice is stored once.
        const bool connue = std::any_of(communes.begin(), communes.end(),
            [&commune](const Commune& c) { return c.code == commune.code && c.creation == commune.creation; });
        if (!connue)
            communes.push_back(commune);
    }

    Complement::TMdBaseFactDev& base = *Complement::MdBaseFactDev;
    TQuery& table = base.QrRechINSEE;
    // Drops rows still pending from earlier, which would otherwise be written along with the new
    // ones.
    if (table.Active())
        table.CancelUpdates();
    table.Close();
    table.Open();
    // The rows land together with the emptying of the last search, or not at all.
    const TDataSet::Event apresPost = table.AfterPost;
    // Detached while rows are added, so that no handler acts between two posts; both ways out put
    // it back.
    table.AfterPost = nullptr;
    try {
        for (const Commune& commune : communes) {
            table.Append();
            table.FieldByName(QLatin1StringView("CODEINSEE")).SetAsString(commune.code);
            table.FieldByName(QLatin1StringView("INTITULE")).SetAsString(commune.intitule);
            table.FieldByName(QLatin1StringView("INTITULESANSARTICLE")).SetAsString(commune.sansArticle);
            table.FieldByName(QLatin1StringView("TYPE")).SetAsString(commune.type);
            table.FieldByName(QLatin1StringView("DATECREATION")).SetAsDateTime(commune.creation.startOfDay());
            if (commune.suppression.isValid())
                table.FieldByName(QLatin1StringView("DATESUPPRESSION")).SetAsDateTime(commune.suppression.startOfDay());
            table.Post();
        }
        // The procedure that empties the last search runs before the new rows are applied; in the
        // other order it would remove them too. Nothing is final until Commit.
        TTransactionGuard transaction(base.VaDovuzADO);
        base.SpSuppSAPRechInsee.ExecProc();
        static_cast<void>(transaction.ApplyUpdates({&table}));
        transaction.Commit();
    } catch (...) {
        // The guard has already gone out of scope when this runs. The pending rows are dropped,
        // the handler is put back and the dataset reopened on what the table holds, before the
        // error goes on to the caller.
        table.CancelUpdates();
        table.AfterPost = apresPost;
        table.Close();
        table.Open();
        throw;
    }
    // Restored before the reopening, so that later posts are handled as before. Reopening also
    // clears rows read before the table was emptied.
    table.AfterPost = apresPost;
    table.Close();
    table.Open();
    table.First();
}
