// The recipient picker: an address chosen once, whatever its letter case; the font a field
// takes from its separators; the search by name and address, quotes included.

#include "AdressesChoisies.h"
#include "FChoixContact.h"
#include "MessagerieFixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

// Checks the choosing of mail recipients in two stages: first the free functions that read and
// extend the text of an address field, then the picker window and its search over a table of
// client contacts. The functions need nothing but strings, while the window test takes its rows
// and its recorded message boxes from MessagerieFixture. Addresses in a field are joined by a bare
// semicolon, and the duplicate check, the joining and the font size are all tested on that form.
TEST(AdressesChoisies, AnAddressIsChosenOnceWhateverItsCase)
{
    struct Cas {
        QString champ, adresse;
        bool deja;
    };
    const Cas cas[] = {
        {QString(), QStringLiteral("a@x.fr"), false},
        {QStringLiteral("a@x.fr"), QStringLiteral("A@X.FR"), true},
        {QStringLiteral("b@x.fr;a@x.fr"), QStringLiteral("a@x.fr"), true},
        // The compose window's ", " makes one entry of the whole text.
        {QStringLiteral("b@x.fr, a@x.fr"), QStringLiteral("a@x.fr"), false},
        {QStringLiteral(" a@x.fr "), QStringLiteral("a@x.fr"), true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(AdresseDejaChoisie(c.champ, c.adresse), c.deja) << c.champ.toStdString();
    EXPECT_EQ(AjouterAdresse(QString(), QStringLiteral("a@x.fr")), QStringLiteral("a@x.fr"));
    EXPECT_EQ(AjouterAdresse(QStringLiteral("a@x.fr"), QStringLiteral("b@x.fr")), QStringLiteral("a@x.fr;b@x.fr"));
}

// The text is one letter followed by semicolons, so the size depends on the separators and not on
// the addresses: 12 up to four of them, 11 for five or six, 10 for seven or eight, 9 for nine or
// ten.
TEST(AdressesChoisies, TheFontFollowsTheSeparators)
{
    const int attendu[] = {12, 12, 12, 12, 12, 11, 11, 10, 10, 9, 9};
    for (int separateurs = 0; separateurs <= 10; ++separateurs)
        EXPECT_EQ(TaillePoliceAdresses(QStringLiteral("a") + QString(separateurs, QLatin1Char(';'))), attendu[separateurs]) << separateurs;
}

TEST_F(MessagerieFixture, ThePickerSearchesAndRefusesAnAddressTwice)
{
    contact(QStringLiteral("CL00001"), QStringLiteral("Durand"), QStringLiteral("durand@client1.fr"));
    contact(QStringLiteral("CL00002"), QStringLiteral("O'Neil"), QStringLiteral("oneil@client2.fr"));
    contact(QStringLiteral("CL00003"), QStringLiteral("Martin"), QStringLiteral("MARTIN@client3.fr"));
    TFrmChoixContact picker;
    EXPECT_EQ(picker.TblContactCli.RecordCount(), 3);
    struct Cas {
        QString nom, mail;
        int trouves;
    };
    // Both filters must match: "mar" with "durand" finds no row. Case is ignored both ways, and
    // "client" matches inside the address. A name made of blanks counts as no filter.
    const Cas cas[] = {
        {QStringLiteral("DUR"), QString(), 1},
        {QStringLiteral("'"), QString(), 1},
        {QString(), QStringLiteral("client"), 3},
        {QStringLiteral("mar"), QStringLiteral("martin@"), 1},
        {QStringLiteral("mar"), QStringLiteral("durand"), 0},
        {QStringLiteral("  "), QString(), 3},
    };
    for (const Cas& c : cas) {
        picker.EdRechInter->setText(c.nom);
        picker.EdRechMail->setText(c.mail);
        EXPECT_EQ(picker.TblContactCli.RecordCount(), c.trouves) << c.nom.toStdString() << " " << c.mail.toStdString();
    }
    // Counted in the table itself, past the filters, to show that searching, a lone quote
    // included, removed no row.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From CONTACT_CLIENT")).toInt(), 3);

    picker.EdRechInter->setText(QStringLiteral("Durand"));
    picker.EdRechMail->clear();
    // The search leaves Durand as the one row. The second call aims at another field and is still
    // refused, so an address is unique across the two.
    picker.AjouterDestinataire(picker.ToEdit);
    picker.AjouterDestinataire(picker.ToCci);
    EXPECT_EQ(picker.ToEdit->text(), QStringLiteral("durand@client1.fr"));
    EXPECT_TRUE(picker.ToCci->text().isEmpty());
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Cette adresse mail a déjà été sélectionnée")});
}
