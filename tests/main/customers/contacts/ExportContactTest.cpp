// The contact export on a real database, its files read back by independent readers: Python's csv
// module, python3-vobject and python-ldap's LDIF parser.
#include "ContactsFixture.h"

#include "FExportContact.h"
#include "MExportContact.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Contacts picked for what the formats find hard: commas in names, accents, a missing phone, a
// missing civility and a missing mail. The tests export through the window and have the files
// parsed by Python, so the expected texts show what another program would read.
struct Export : ContactsFixture {
    void SetUp() override
    {
        ContactsFixture::SetUp();
        // The ampersand and the comma have to survive in the customer's name, the comma without
        // splitting a CSV field.
        client(QStringLiteral("CL001"), QStringLiteral("Dupont & Fils, SARL"));
        client(QStringLiteral("CL002"), QStringLiteral("Martin"), QStringLiteral("F"));
        contact(QStringLiteral("CL001"), QStringLiteral("Dupont, Hélène"), QStringLiteral("helene@exemple.fr"), QStringLiteral("+33"),
            QStringLiteral("145678901"), 1);
        // Never expected in any output below: a contact without a mail address is left out, so
        // three contacts give two records.
        contact(QStringLiteral("CL001"), QStringLiteral("Sans Mail"), QString());
        // No phone and a civility of -1, which the exports give as an empty title.
        contact(QStringLiteral("CL002"), QStringLiteral("Jean Martin"), QStringLiteral("jean@exemple.fr"), {}, {}, -1);
    }

    // Exports in the format through the window, as the user does; the window's messages.
    QStringList exporter(TFormatContacts Format)
    {
        // Building the window sets FrmExportContact, so a second export in the same test goes
        // through the same window.
        if (!FrmExportContact)
            new TFrmExportContact;
        FrmExportContact->show();
        // The buttons of the group are numbered by the values of TFormatContacts.
        FrmExportContact->RgFormat->button(int(Format))->click();
        FrmExportContact->BtnExporter->click();
        // Success and failure texts come back in one list, so a test expecting a single message
        // also proves that the other kind was not shown. Clearing them keeps a later export's
        // result apart.
        QStringList textes = messages.textsOf(Kind::Info) + messages.textsOf(Kind::Erreur);
        messages.clear();
        return textes;
    }
    // The path ends with a separator, as the tests append file names directly to it.
    static QString dossier() { return DossierExportContacts(); }

    // The script's output under the Debian interpreter, where the readers are installed.
    static QString python(const QString& Script, const QString& Fichier)
    {
        QString interprete = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo(interprete).isExecutable())
            interprete = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (interprete.isEmpty())
            return QStringLiteral("<no python3>");
        QProcess p;
        // After -c and the script, the file's path reaches the script as sys.argv[1].
        p.start(interprete, {QStringLiteral("-c"), Script, Fichier});
        p.waitForFinished(-1);
        // Errors are appended to the output, so a Python traceback appears in the failed
        // comparison. Trimming removes the last line end and any space before it, which is why an
        // expected text may end in "|" although an empty value is printed after it.
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }
    // Looks in the same two places as python(), so a test is skipped exactly when python() would
    // find no interpreter.
    static bool pythonAbsent()
    {
        return !QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable() && QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty();
    }

    void TearDown() override
    {
        // The window goes before the base closes the company; deleting a null pointer does nothing
        // if a test was skipped before building it.
        delete FrmExportContact;
        ContactsFixture::TearDown();
    }
};

} // namespace

// Does not go through exporter(), which would choose a format.
TEST_F(Export, WithoutAFormatNothingIsWritten)
{
    new TFrmExportContact;
    FrmExportContact->show();
    FrmExportContact->BtnExporter->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La sélection du format d'exportation est obligatoire")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(Export, GoogleCsvIsReadAsFifteenFieldsWithTheCustomersPhonesBehindAContactWithoutOne)
{
    if (pythonAbsent())
        GTEST_SKIP() << "python3 is not installed: the independent CSV reader cannot run";
    EXPECT_EQ(exporter(TFormatContacts::Google), QStringList{QStringLiteral("Les contacts ont été exportés dans le répertoire : ") + dossier()});
    // The header is compared as raw bytes, up to the space before its last title. The rows are
    // read as cp1252, with newline='' so that the line breaks inside the address field reach the
    // reader unchanged.
    const QString lu = python(QStringLiteral(R"(
import csv, sys
raw = open(sys.argv[1], 'rb').read()
print(raw.split(b'\r\n')[0] == b'Name,Given Name,Name Prefix,Group Membership,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Phone 3 - Type,Phone 3 - Value,Address 1 - Type,Address 1 - Formatted, Organization 1 - Job Description')
rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', newline='')))
print(len(rows) - 1, [len(r) for r in rows[1:]])
for r in rows[1:]:
    print(r[0], '|', r[1], '|', r[7], '|', r[9], '|', r[11], '|', r[13].split('\r\n'), '|', r[14])
)"),
        dossier() + QStringLiteral("Contacts_Google.csv"));
    // Each number falls back separately on the customer's. Hélène keeps her own landline,
    // +33145678901, and takes the customer's fax and mobile; Jean Martin has none and takes all
    // three. The address is one quoted field of seven lines.
    EXPECT_EQ(lu,
        QStringLiteral("True\n2 [15, 15]\n"
                       "Dupont & Fils, SARL | Dupont, Hélène | +33145678901 | +33450000001 | +33612345678 | ['12, rue des Lilas', 'Bâtiment B', "
                       "'Les Prés', 'BP 7', '74000', 'ANNECY', 'France'] | Gérant\n"
                       "Martin | Jean Martin | +33450000000 | +33450000001 | +33612345678 | ['12, rue des Lilas', 'Bâtiment B', 'Les Prés', "
                       "'BP 7', '74000', 'ANNECY', 'France'] | Gérant"));
}

// Unlike the Google file, a comma inside a value becomes a space here: "12, rue" is read as "12
// rue" with two spaces. The locality and the PO box share a column, joined by a hyphen, and
// numbers the contact lacks stay empty.
TEST_F(Export, OutlookCsvIsReadAsTwelveFieldsWithoutTheCustomersPhones)
{
    if (pythonAbsent())
        GTEST_SKIP() << "python3 is not installed: the independent CSV reader cannot run";
    exporter(TFormatContacts::Outlook);
    const QString lu = python(QStringLiteral(R"(
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', newline='')))
print(rows[0] == ['Titre', 'Nom', 'Adresse Ligne 1', 'Adresse Ligne 2', 'Lieu Dit - BP', 'Code Postal', 'Ville', 'Pays', 'E-mail', 'Telephone fixe', ' Fax', ' Mobile'])
for r in rows[1:]:
    print(len(r), r)
)"),
        dossier() + QStringLiteral("Contacts_OutLook.csv"));
    // Civility 1 gives "Mme", and -1 an empty title.
    EXPECT_EQ(lu,
        QStringLiteral("True\n"
                       "12 ['Mme', 'Dupont  Hélène', '12  rue des Lilas', 'Bâtiment B', 'Les Prés-BP 7', '74000', 'ANNECY', 'France', "
                       "'helene@exemple.fr', '+33145678901', '', '']\n"
                       "12 ['', 'Jean Martin', '12  rue des Lilas', 'Bâtiment B', 'Les Prés-BP 7', '74000', 'ANNECY', 'France', "
                       "'jean@exemple.fr', '', '', '']"));
}

// The file is UTF-8 and holds both cards, with 22 line ends in all, the last one right after
// END:VCARD.
TEST_F(Export, TheSingleVCardFileIsReadAsTwoCards)
{
    if (pythonAbsent())
        GTEST_SKIP() << "python3 is not installed: the independent vCard reader cannot run";
    exporter(TFormatContacts::VCard);
    const QString lu = python(QStringLiteral(R"(
import sys, vobject
raw = open(sys.argv[1], 'rb').read()
print(raw.count(b'\r\n'), raw.endswith(b'END:VCARD\r\n'))
for card in vobject.readComponents(raw.decode('utf-8')):
    print(card.fn.value, '|', card.n.value.family, '|', [t.value for t in card.contents['tel']], '|', card.email.value, '|',
          card.adr.value.box, '/', card.adr.value.extended, '/', card.adr.value.street, '/', card.adr.value.city, '/', card.adr.value.code, '/', card.adr.value.country)
)"),
        dossier() + QStringLiteral("Contacts_VCard.vcf"));
    // The whole name stands as the family name and keeps its comma, while the street loses its
    // own. Each card has three phone entries even when they are empty, and only the contact's own
    // numbers fill them.
    EXPECT_EQ(lu,
        QStringLiteral("22 True\n"
                       "Dupont, Hélène | Dupont, Hélène | ['', '+33145678901', ''] | helene@exemple.fr | Les Prés-BP 7 / Bâtiment B / "
                       "12  rue des Lilas / ANNECY / 74000 / France\n"
                       "Jean Martin | Jean Martin | ['', '', ''] | jean@exemple.fr | Les Prés-BP 7 / Bâtiment B / 12  rue des Lilas / ANNECY / "
                       "74000 / France"));
}

// Checks above all the entry's distinguished name, where a comma separates the parts.
TEST_F(Export, LdifIsReadAsTwoEntries)
{
    if (pythonAbsent())
        GTEST_SKIP() << "python3 is not installed: the independent LDIF reader cannot run";
    exporter(TFormatContacts::LDIF);
    const QString lu = python(QStringLiteral(R"(
import io, sys, ldif
raw = open(sys.argv[1], 'rb').read()
print(raw.count(b'\r\n'))
p = ldif.LDIFRecordList(io.BytesIO(raw))
p.parse()
for dn, e in p.all_records:
    print(dn, '|', e['mail'][0].decode(), '|', e['cn'][0].decode(), '|', e['mozillaHomeStreet'][0].decode(), '|', e['givenName'][0].decode(), '|', e['telephoneNumber'][0].decode())
)"),
        dossier() + QStringLiteral("Contacts_Mozilla.lidf"));
    // The comma of "Dupont, Hélène" is escaped by a backslash in the distinguished name but stands
    // plain in cn. Civility 1 adds "Madame" in front of the name and as givenName; without a
    // civility both do without it.
    EXPECT_EQ(lu,
        QStringLiteral("38\n"
                       "cn=Madame Dupont\\, Hélène,mail=helene@exemple.fr | helene@exemple.fr | Dupont, Hélène | 12  rue des Lilas | Madame | "
                       "+33145678901\n"
                       "cn=Jean Martin,mail=jean@exemple.fr | jean@exemple.fr | Jean Martin | 12  rue des Lilas |  |"));
}

// The file name is made from the contact's name alone, so a Jean Martin at each customer would
// claim the same file. The second gets "(1)", and sorts first because "(" comes before ".".
TEST_F(Export, OneFilePerContactKeepsTwoContactsOfTheSameName)
{
    contact(QStringLiteral("CL001"), QStringLiteral("Jean Martin"), QStringLiteral("jm@exemple.fr"));
    exporter(TFormatContacts::VCardParContact);
    QStringList fichiers = QDir(dossier()).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(fichiers,
        (QStringList{QStringLiteral("VCardDupont, Hélène.vcf"), QStringLiteral("VCardJean Martin(1).vcf"), QStringLiteral("VCardJean Martin.vcf")}));
    // The plain name belongs to the contact of CL001, which the mail address below tells apart
    // from the one of CL002.
    QFile premier(dossier() + QStringLiteral("VCardJean Martin.vcf"));
    ASSERT_TRUE(premier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(premier.readAll().contains("EMAIL;TYPE=INTERNET;TYPE=HOME:jm@exemple.fr\r\n"));
    // A second export replaces the files of the first.
    exporter(TFormatContacts::VCardParContact);
    // The same three names again: numbering starts afresh and does not go on to "(2)" because of
    // files already there.
    EXPECT_EQ(QDir(dossier()).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name), fichiers);
}

TEST_F(Export, AFileThatCannotBeWrittenStopsTheExportWithoutTheSuccessBox)
{
    // A directory under the file's own name makes opening it for writing fail.
    QDir().mkpath(dossier() + QStringLiteral("Contacts_Google.csv"));
    const QStringList textes = exporter(TFormatContacts::Google);
    // Fatal on failure, as the lines below read the first text. A single message means that the
    // success box did not follow the error.
    ASSERT_EQ(textes.size(), 1);
    EXPECT_TRUE(textes[0].startsWith(QStringLiteral("L'exportation des contacts a échoué : "))) << textes[0].toStdString();
    // Something must come after the fixed words, namely the reason of the failure.
    EXPECT_GT(textes[0].size(), QStringLiteral("L'exportation des contacts a échoué : ").size());
}
