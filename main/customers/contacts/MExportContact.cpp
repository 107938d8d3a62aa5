/*
 * Exports the contacts that have an e-mail address in one of five formats: two CSV layouts, one
 * vCard file, one vCard file per contact, or LDIF. Exporter picks a writer for the format, opening
 * the shared file if there is one, then runs the query and hands each row to the writer as a
 * TContact. The writers escape the values for their format and share the module's helpers for
 * civilities, phone numbers and addresses. CSV lines go through VersAnsi, while vCard and LDIF
 * lines are built in UTF-8. A file error shows a message and leaves by Abort.
 */
#include "MExportContact.h"

#include "Abort.h"
#include "AppSettings.h"
#include "DeclarationModule.h"
#include "Messages.h"
#include "ServicesPrincipale.h"
#include "UPaiCom1.h"
#include "Windows1252.h"

#include <QDir>
#include <QFile>

#include <QSet>

#include <functional>
#include <memory>

namespace {

const QByteArray FinLigne = QByteArrayLiteral("\r\n");

// One contact as the formats write it.
struct TContact {
    // Exporter fills this struct by position, so a member added or moved here must be moved in its
    // initialiser too.
    QString Raisoc, Interlocuteur, Fonction, Mail, PrefTel, Tel, Fax, PrefPort, Port;
    int Civilite = -1;
    QString Adr1, Adr2, LieuDit, BP, CP, Ville, Pays;
    // The customer's own numbers, which LigneGoogle uses when the contact has none.
    QString CliPrefTel, CliTel, CliPrefFax, CliFax, CliPrefPort, CliPort;
};

// A file of the export, written whole or refused with the system's text.
class TFichierExport {
public:
    explicit TFichierExport(const QString& Chemin)
        : fichier_(Chemin)
    {
        // Truncate empties a file left by an earlier export, so the old contacts are gone even if
        // this export then fails.
        if (!fichier_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Echec();
    }
    void Ligne(const QByteArray& Octets)
    {
        if (fichier_.write(Octets + FinLigne) < 0)
            Echec();
    }
    void Fermer()
    {
        // Writes are buffered, so an error such as a full disk may appear only at the flush.
        // Leaving it to the destructor would close the file without reporting it.
        if (!fichier_.flush())
            Echec();
        fichier_.close();
    }

private:
    [[noreturn]] void Echec()
    {
        // The message is shown before Abort because nothing after that call runs; callers can thus
        // go on without testing a result.
        MessageDlgErreur(QStringLiteral("L'exportation des contacts a échoué : ") + fichier_.errorString());
        Abort();
    }
    QFile fichier_;
};

// A CSV field: quoted, its quotes doubled, when it holds a separator, a quote or a line break.
QString Csv(const QString& Valeur)
{
    if (!Valeur.contains(QLatin1Char(',')) && !Valeur.contains(QLatin1Char('"')) && !Valeur.contains(QLatin1Char('\r'))
        && !Valeur.contains(QLatin1Char('\n')))
        return Valeur;
    // The value 12, rue "X" becomes "12, rue ""X""" in the file. The copy is needed because
    // replace changes the string it is called on.
    return QLatin1Char('"') + QString(Valeur).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray LigneCsv(const QStringList& Champs)
{
    QStringList champs;
    for (const QString& c : Champs)
        champs << Csv(c);
    return VersAnsi(champs.join(QLatin1Char(',')));
}

// A vCard text value: backslash, comma, semicolon and line breaks escaped.
QString VCardTexte(const QString& Valeur)
{
    QString texte;
    for (QChar c : Valeur) {
        // A;B becomes A\;B. A line feed is written as a backslash and n while a carriage return is
        // dropped, so a Windows line break gives one escape, not two.
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            texte += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            texte += QStringLiteral("\\n");
        else if (c != QLatin1Char('\r'))
            texte += c;
    }
    return texte;
}

QByteArray Utf8(const QString& Texte)
{
    return Texte.toUtf8();
}

void EcrireVCard(TFichierExport& Fichier, const TContact& c)
{
    const auto partie = [](const QString& v) { return VCardTexte(VirguleEnEspace(v)); };
    const QString nom = VCardTexte(c.Interlocuteur);
    // The seven parts of a vCard address in their fixed order: post office box, extended address,
    // street, town, region, postal code, country. The region is unknown but keeps its empty place,
    // or the code and country would shift. Each part is escaped before the join, so the joining
    // semicolons remain the only bare ones.
    const QStringList adresse = {partie(TMdExportContact::LieuDitBP(c.LieuDit, c.BP)), partie(c.Adr2), partie(c.Adr1), partie(c.Ville), QString(),
        partie(c.CP), partie(c.Pays)};
    // The whole name goes in the first of the five parts of N, the other four staying empty. The
    // fax takes the landline prefix, as a contact has no fax prefix of its own.
    for (const QString& ligne : {QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0"), QStringLiteral("FN:") + nom,
             QStringLiteral("N:") + nom + QStringLiteral(";;;;"), QStringLiteral("TITLE:") + VCardTexte(TMdExportContact::CiviliteLongue(c.Civilite)),
             QStringLiteral("EMAIL;TYPE=INTERNET;TYPE=HOME:") + VCardTexte(c.Mail),
             QStringLiteral("TEL;TYPE=CELL:") + VCardTexte(TMdExportContact::NumeroTelephone(c.PrefPort, c.Port)),
             QStringLiteral("TEL;TYPE=HOME:") + VCardTexte(TMdExportContact::NumeroTelephone(c.PrefTel, c.Tel)),
             QStringLiteral("TEL;TYPE=HOME;TYPE=FAX:") + VCardTexte(TMdExportContact::NumeroTelephone(c.PrefTel, c.Fax)),
             QStringLiteral("ADR;TYPE=HOME:") + adresse.join(QLatin1Char(';')), QStringLiteral("END:VCARD")})
        Fichier.Ligne(Utf8(ligne));
}

// An LDIF line: the value as it stands when it is a safe string, else in base 64.
QByteArray LigneLdif(const char* Attribut, const QString& Valeur, const char* Separateur = ":")
{
    const QByteArray octets = Valeur.toUtf8();
    // LDIF forbids a plain value to begin with a space, a colon or a less-than sign, each of which
    // would be read as syntax.
    bool sur = octets.isEmpty() || (octets[0] != ' ' && octets[0] != ':' && octets[0] != '<');
    // With a signed char the bytes from 128 up are negative, so o > 0 keeps out accented letters
    // as well as the zero byte.
    for (char o : octets)
        sur = sur && o > 0 && o != '\r' && o != '\n';
    sur = sur && !octets.endsWith(' ');
    // The double colon announces base 64: cn with the value Zoé is written cn:: Wm/DqQ==, from the
    // four bytes 5A 6F C3 A9.
    if (!sur)
        return QByteArray(Attribut) + ":: " + octets.toBase64();
    return QByteArray(Attribut) + Separateur + octets;
}

// A value of a distinguished name with its special characters escaped.
QString ValeurDn(const QString& Valeur)
{
    QString texte;
    for (int i = 0; i < Valeur.size(); ++i) {
        const QChar c = Valeur[i];
        // A space needs escaping only at either end of the value and a # only at its start; the
        // characters of the next test need it anywhere. Dupont, Jean becomes Dupont\, Jean.
        const bool bord = (i == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('#'))) || (i == Valeur.size() - 1 && c == QLatin1Char(' '));
        if (bord || QStringLiteral(",+\"\\<>;=").contains(c))
            texte += QLatin1Char('\\');
        texte += c;
    }
    return texte;
}

void EcrireLdif(TFichierExport& Fichier, const TContact& c)
{
    const QString civilite = TMdExportContact::CiviliteLongue(c.Civilite);
    const QString cn = civilite.isEmpty() ? c.Interlocuteur : civilite + QLatin1Char(' ') + c.Interlocuteur;
    // Each value is escaped on its own, so the comma before mail= still separates the two parts of
    // the name. LigneLdif then encodes the whole if needed, so one accent puts the entire dn in
    // base 64.
    Fichier.Ligne(LigneLdif("dn", QStringLiteral("cn=") + ValeurDn(cn) + QStringLiteral(",mail=") + ValeurDn(c.Mail), ": "));
    for (const char* classe : {"top", "person", "organizationalPerson", "inetOrgPerson", "mozillaAbPersonAlpha"})
        Fichier.Ligne(QByteArrayLiteral("objectclass: ") + classe);
    const std::pair<const char*, QString> lignes[] = {{"givenName", civilite}, {"sn", QString()}, {"cn", c.Interlocuteur}, {"mail", c.Mail},
        {"telephoneNumber", TMdExportContact::NumeroTelephone(c.PrefTel, c.Tel)}, {"fax", TMdExportContact::NumeroTelephone(c.PrefTel, c.Fax)},
        {"mobile", TMdExportContact::NumeroTelephone(c.PrefPort, c.Port)}, {"mozillaHomeStreet", VirguleEnEspace(c.Adr1)},
        {"mozillaHomeLocalityName", VirguleEnEspace(c.Ville)}, {"mozillaHomePostalCode", VirguleEnEspace(c.CP)},
        {"mozillaHomeCountryName", VirguleEnEspace(c.Pays)}, {"Title", VirguleEnEspace(c.Fonction)}};
    for (const auto& [attribut, valeur] : lignes)
        Fichier.Ligne(LigneLdif(attribut, valeur));
    // An empty line ends the LDIF entry; without it the next contact's dn would fall into this
    // one.
    Fichier.Ligne({});
}

// The fifteen columns must match the fields of LigneGoogle one for one, as must the twelve of
// EnteteOutlook those of LigneOutlook.
const QString EnteteGoogle = QStringLiteral(
    "Name,Given Name,Name Prefix,Group Membership,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - "
    "Value,Phone 3 - Type,Phone 3 - Value,Address 1 - Type,Address 1 - Formatted, Organization 1 - Job Description");
const QString EnteteOutlook
    = QStringLiteral("Titre,Nom,Adresse Ligne 1,Adresse Ligne 2,Lieu Dit - BP,Code Postal,Ville,Pays,E-mail,Telephone fixe, Fax, Mobile");

QByteArray LigneGoogle(const TContact& c)
{
    using M = TMdExportContact;
    // Prefix and number are replaced together, so a customer's number never gets the contact's
    // prefix. With no contact number and a customer's +33 and 0123456789, the field is
    // +33123456789.
    const auto numero = [](const QString& prefixe, const QString& numero, const QString& prefixeClient, const QString& numeroClient) {
        return numero.isEmpty() ? M::NumeroTelephone(prefixeClient, numeroClient) : M::NumeroTelephone(prefixe, numero);
    };
    // Empty parts leave empty lines. The line breaks make Csv quote the field, which keeps the
    // address in a single record.
    const QString adresse = QStringList{c.Adr1, c.Adr2, c.LieuDit, c.BP, c.CP, c.Ville, c.Pays}.join(QStringLiteral("\r\n"));
    return LigneCsv(
        {c.Raisoc, c.Interlocuteur, QString(), QStringLiteral("* My Contacts"), QStringLiteral("Home"), c.Mail, QStringLiteral("Personnel"),
            numero(c.PrefTel, c.Tel, c.CliPrefTel, c.CliTel), QStringLiteral("Fax (personnel)"), numero(c.PrefTel, c.Fax, c.CliPrefFax, c.CliFax),
            QStringLiteral("Mobile"), numero(c.PrefPort, c.Port, c.CliPrefPort, c.CliPort), QStringLiteral("Home"), adresse, c.Fonction});
}

QByteArray LigneOutlook(const TContact& c)
{
    using M = TMdExportContact;
    QStringList champs = {c.Interlocuteur, c.Adr1, c.Adr2, M::LieuDitBP(c.LieuDit, c.BP), c.CP, c.Ville, c.Pays, c.Mail};
    for (QString& champ : champs)
        champ = VirguleEnEspace(champ);
    // Put in front after the loop, and the phones added behind, to reach the order of
    // EnteteOutlook.
    champs.prepend(M::CiviliteCourte(c.Civilite));
    champs << M::NumeroTelephone(c.PrefTel, c.Tel) << M::NumeroTelephone(c.PrefTel, c.Fax) << M::NumeroTelephone(c.PrefPort, c.Port);
    return LigneCsv(champs);
}

} // namespace

TMdExportContact::TMdExportContact(QObject* owner)
    : QObject(owner)
{
    MdExportContact = this;
    // The left joins keep a contact whose customer has no address or phone row. The T_ aliases
    // separate the customer's numbers from the contact's columns of the same names, such as
    // CLI_FAX.
    DeclarerLecture(QrContactCli, QStringLiteral("QrContactCli"),
        QStringLiteral("Select C.CLI_CODE, C.CLI_RAISOC, K.CLI_INTERLOCUTEUR, K.CLI_FONCTION, K.CLI_MAIL, K.CLI_PREF_TEL, K.CLI_TEL, K.CLI_FAX, "
                       "K.CLI_PREF_PORT, K.CLI_PORT, K.CLI_CIVILITE, A.CLI_ADR1, A.CLI_ADR2, A.CLI_LIEU_DIT, A.CLI_BP, A.CLI_CP, A.CLI_VILLE, "
                       "A.CLI_PAYS, T.CLI_PREF_TEL As T_PREF_TEL, T.CLI_TEL_FIXE As T_TEL, T.CLI_PREF_FAX As T_PREF_FAX, T.CLI_FAX As T_FAX, "
                       "T.CLI_PREF_PORT As T_PREF_PORT, T.CLI_PORT As T_PORT "
                       "From CLIENT C Join CONTACT_CLIENT K On K.CLI_CODE = C.CLI_CODE "
                       "Left Join CLI_ADR A On A.CLI_CODE = C.CLI_CODE Left Join CLI_TEL T On T.CLI_CODE = C.CLI_CODE "
                       "Where K.CLI_MAIL Is Not Null And K.CLI_MAIL <> '' Order by C.CLI_CODE, K.CLI_INTERLOCUTEUR"));
}

TMdExportContact::~TMdExportContact()
{
    if (MdExportContact == this)
        MdExportContact = nullptr;
}

QString TMdExportContact::CiviliteLongue(int Civilite)
{
    // The codes are those of the radios in the entry window; another value, such as -1 for none,
    // gives an empty text.
    switch (Civilite) {
    case 0:
        return QStringLiteral("Mademoiselle");
    case 1:
        return QStringLiteral("Madame");
    case 2:
        return QStringLiteral("Monsieur");
    default:
        return {};
    }
}

QString TMdExportContact::CiviliteCourte(int Civilite)
{
    switch (Civilite) {
    case 0:
        return QStringLiteral("Mlle");
    case 1:
        return QStringLiteral("Mme");
    case 2:
        return QStringLiteral("M.");
    default:
        return {};
    }
}

QString TMdExportContact::LieuDitBP(const QString& LieuDit, const QString& BP)
{
    // Le Bourg and BP 12 give Le Bourg-BP 12; a single part stands alone without the dash, and two
    // empty ones give an empty text.
    if (!LieuDit.isEmpty() && !BP.isEmpty())
        return LieuDit + QLatin1Char('-') + BP;
    return LieuDit.isEmpty() ? BP : LieuDit;
}

QString TMdExportContact::NumeroTelephone(const QString& Prefixe, const QString& Numero)
{
    // A prefix without a number would look like a phone number to the importing program, so it is
    // dropped.
    if (Numero.isEmpty())
        return {};
    // The leading 0 is for calls within France and goes when +33 is there: +33 and 0612345678 give
    // +33612345678. Other pairs are simply joined, so an empty prefix leaves the number as typed.
    if (Prefixe == QLatin1String("+33") && Numero.size() == 10 && Numero.startsWith(QLatin1Char('0')))
        return Prefixe + Numero.mid(1);
    return Prefixe + Numero;
}

void TMdExportContact::Exporter(TFormatContacts Format, const QString& Dossier)
{
    std::function<void(const TContact&)> ecrire;
    std::unique_ptr<TFichierExport> fichier;
    // The name is added directly to Dossier, which must therefore end with a slash, as
    // DossierExportContacts returns it.
    const auto ouvrir = [&](const char* nom) { fichier = std::make_unique<TFichierExport>(Dossier + QString::fromLatin1(nom)); };
    switch (Format) {
    case TFormatContacts::Google:
        ouvrir("Contacts_Google.csv");
        fichier->Ligne(VersAnsi(EnteteGoogle));
        // The writers hold references to this call's locals, so they must not outlive Exporter.
        ecrire = [&](const TContact& c) { fichier->Ligne(LigneGoogle(c)); };
        break;
    case TFormatContacts::Outlook:
        ouvrir("Contacts_OutLook.csv");
        fichier->Ligne(VersAnsi(EnteteOutlook));
        ecrire = [&](const TContact& c) { fichier->Ligne(LigneOutlook(c)); };
        break;
    case TFormatContacts::VCard:
        ouvrir("Contacts_VCard.vcf");
        ecrire = [&](const TContact& c) { EcrireVCard(*fichier, c); };
        break;
    case TFormatContacts::VCardParContact:
        // A second contact of the same name gets a file of its own; a file of an earlier export is replaced.
        ecrire = [&, ecrits = QSet<QString>()](const TContact& c) mutable {
            const QString base = QStringLiteral("VCard") + NomFichierSur(c.Interlocuteur);
            QString nom = base + QStringLiteral(".vcf");
            // ecrits lives in the writer and so lasts for the whole export. If two contacts both
            // give the base VCardDupont, the first gets VCardDupont.vcf and the second
            // VCardDupont(1).vcf.
            for (int n = 1; ecrits.contains(nom); ++n)
                nom = base + QStringLiteral("(%1).vcf").arg(n);
            ecrits.insert(nom);
            TFichierExport carte(Dossier + nom);
            EcrireVCard(carte, c);
            carte.Fermer();
        };
        break;
    case TFormatContacts::LDIF:
        ouvrir("Contacts_Mozilla.lidf");
        ecrire = [&](const TContact& c) { EcrireLdif(*fichier, c); };
        break;
    }
    // Closing first makes each export read the contacts afresh, and also clears a query left open
    // by an export that aborted midway.
    QrContactCli.Close();
    QrContactCli.Open();
    const auto texte = [this](const char* nom) { return QrContactCli.FieldByName(QString::fromLatin1(nom)).AsString(); };
    for (QrContactCli.First(); !QrContactCli.Eof(); QrContactCli.Next()) {
        // The -1 in the middle holds the place of Civilite, which needs a null test and is set
        // just below.
        TContact c{texte("CLI_RAISOC"), texte("CLI_INTERLOCUTEUR"), texte("CLI_FONCTION"), texte("CLI_MAIL"), texte("CLI_PREF_TEL"), texte("CLI_TEL"),
            texte("CLI_FAX"), texte("CLI_PREF_PORT"), texte("CLI_PORT"), -1, texte("CLI_ADR1"), texte("CLI_ADR2"), texte("CLI_LIEU_DIT"),
            texte("CLI_BP"), texte("CLI_CP"), texte("CLI_VILLE"), texte("CLI_PAYS"), texte("T_PREF_TEL"), texte("T_TEL"), texte("T_PREF_FAX"),
            texte("T_FAX"), texte("T_PREF_PORT"), texte("T_PORT")};
        const TField& civilite = QrContactCli.FieldByName(QStringLiteral("CLI_CIVILITE"));
        // A null is kept apart from 0, which would be written as Mademoiselle.
        c.Civilite = civilite.IsNull() ? -1 : civilite.AsInteger();
        ecrire(c);
    }
    QrContactCli.Close();
    // There is no shared file when each contact has its own; those were closed one by one by their
    // writer.
    if (fichier)
        fichier->Fermer();
}

QString DossierExportContacts()
{
    const QString dossier = QDir(DossierDonnees()).filePath(QStringLiteral("Contacts")) + QLatin1Char('/');
    // mkpath also creates missing parent folders and accepts a folder that already exists.
    QDir().mkpath(dossier);
    return dossier;
}
