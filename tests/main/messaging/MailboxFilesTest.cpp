// messages.dat and accounts.dat, byte for byte as the component stream lays them out, and read
// back, a damaged file keeping what came before the damage.

#include "ComposantsFlux.h"
#include "TestHome.h"
#include "clMailAccounts.h"
#include "clMailMessageList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray LireFichier(const QString& Chemin)
{
    QFile fichier(Chemin);
    fichier.open(QIODevice::ReadOnly);
    return fichier.readAll();
}

// WriteOnly truncates an existing file, so no bytes of an earlier case remain. The QFile
// destructor closes the file, which flushes it before the test reads it back.
void EcrireFichier(const QString& Chemin, const QByteArray& Octets)
{
    QFile fichier(Chemin);
    fichier.open(QIODevice::WriteOnly);
    fichier.write(Octets);
}

// Builds a short string as the stream stores it: one length byte, then the characters without a
// final zero. "Name" gives 04 4E 61 6D 65. It serves for property names, enumeration values and
// short texts, and the single length byte limits it to 255 characters.
QByteArray Nom(const char* Texte)
{
    return QByteArray(1, static_cast<char>(qstrlen(Texte))) + Texte;
}

// The properties always written, from POP3Sasl to TimeOut, with the ports given as bytes.
QByteArray Toujours(const QByteArray& PortPop3, const QByteArray& PortSmtp, bool Tls)
{
    // A boolean has no separate value byte: the type byte itself is 09 for true and 08 for false.
    const QByteArray booleen(1, Tls ? '\x09' : '\x08');
    // The order of the terms is part of the format being checked. The timeout is a one-byte
    // integer, type 02 followed by 3C, which is 60.
    return Nom("POP3Sasl") + '\x08' + Nom("SMTPSasl") + '\x08' + Nom("POP3Port") + PortPop3 + Nom("SMTPPort") + PortSmtp + Nom("POP3UseSSL") + booleen
        + Nom("SMTPUseSSL") + booleen + Nom("LeaveMessage") + '\x08' + Nom("TimeOut") + QByteArray("\x02\x3C", 2);
}

// The signature is followed by the class name and an empty component name, whose length byte is
// the single zero.
const QByteArray Entete = QByteArray("TPF0") + Nom("TclMailAccounts") + QByteArray(1, '\0');
// The first zero ends the list of properties, the second the list of child components.
const QByteArray FinObjet(2, '\0');

} // namespace

TEST(MailboxFiles, ANewAccountIsWrittenByteForByte)
{
    TestHome home;
    const QString chemin = QDir(home.path()).filePath(QStringLiteral("accounts.dat"));
    struct Cas {
        int portPop3, portSmtp;
        bool tls, immediat;
        QByteArray attendu;
    };
    // Integers take the smallest form that fits, low byte first: 110 is 02 6E, while 995 is 0x03E3
    // and becomes 03 E3 03. SendImmediately appears in the file when false and is left out when
    // true, because true is its default.
    const Cas cas[] = {
        {110, 25, false, true, Entete + Toujours(QByteArray("\x02\x6E", 2), QByteArray("\x02\x19", 2), false) + FinObjet},
        {995, 465, true, true, Entete + Toujours(QByteArray("\x03\xE3\x03", 3), QByteArray("\x03\xD1\x01", 3), true) + FinObjet},
        {110, 25, false, false,
            Entete + Toujours(QByteArray("\x02\x6E", 2), QByteArray("\x02\x19", 2), false) + Nom("SendImmediately") + '\x08' + FinObjet},
    };
    for (const Cas& c : cas) {
        TclMailAccounts compte;
        compte.POP3Port = c.portPop3;
        compte.SMTPPort = c.portSmtp;
        compte.POP3UseSSL = compte.SMTPUseSSL = c.tls;
        compte.SendImmediately = c.immediat;
        compte.SaveToFile(chemin);
        // Comparing hex text makes a failure show which bytes differ.
        EXPECT_EQ(LireFichier(chemin).toHex(' ').toStdString(), c.attendu.toHex(' ').toStdString());
        // Reading goes into a new object, so the expected values cannot be leftovers of the one
        // that was saved.
        TclMailAccounts lu;
        lu.LoadFromFile(chemin);
        EXPECT_EQ(lu.POP3Port, c.portPop3);
        EXPECT_EQ(lu.SMTPPort, c.portSmtp);
        EXPECT_EQ(lu.SMTPUseSSL, c.tls);
        // A file without SendImmediately reads true.
        EXPECT_EQ(lu.SendImmediately, c.immediat);
    }
}

TEST(MailboxFiles, PasswordsNeverReachTheFileInClearAndOldClearOnesStillRead)
{
    TestHome home;
    const QString chemin = QDir(home.path()).filePath(QStringLiteral("accounts.dat"));
    TclMailAccounts compte;
    compte.Name = QStringLiteral("Société Dupont");
    compte.EMail = QStringLiteral("contact@dupont.fr");
    compte.POP3Password = QStringLiteral("motpop3-clair");
    compte.SMTPPassword = QStringLiteral("motsmtp-clair");
    // Saving must protect the passwords in the file without changing the object, whose clear
    // values are compared again below.
    compte.SaveToFile(chemin);
    const QByteArray octets = LireFichier(chemin);
    EXPECT_FALSE(octets.contains("motpop3-clair"));
    EXPECT_FALSE(octets.contains("motsmtp-clair"));
    TclMailAccounts lu;
    lu.LoadFromFile(chemin);
    EXPECT_EQ(lu.Name, compte.Name);
    EXPECT_EQ(lu.POP3Password, compte.POP3Password);
    EXPECT_EQ(lu.SMTPPassword, compte.SMTPPassword);

    // An older file holds the password in clear: it is used as it is, and protected when saved.
    EcrireFichier(chemin, Entete + Nom("Name") + '\x06' + Nom("Moi") + Nom("SMTPPassword") + '\x06' + Nom("ancien") + FinObjet);
    // The hand-written file holds just a name and a password, so everything else in this object
    // comes from its defaults, such as port 25.
    TclMailAccounts ancien;
    ancien.LoadFromFile(chemin);
    EXPECT_EQ(ancien.SMTPPassword, QStringLiteral("ancien"));
    EXPECT_EQ(ancien.SMTPPort, 25);
    ancien.SaveToFile(chemin);
    EXPECT_FALSE(LireFichier(chemin).contains("ancien"));

    // A file of another kind is refused, the account as it was.
    EcrireFichier(chemin, QByteArray("XXXX") + Nom("TclMailAccounts"));
    // The signature is checked before any property is applied: the load throws and the name is
    // still empty.
    TclMailAccounts refuse;
    EXPECT_THROW(refuse.LoadFromFile(chemin), ErreurFluxComposants);
    EXPECT_TRUE(refuse.Name.isEmpty());
}

TEST(MailboxFiles, MessagesAreWrittenInTheFormTheirTextAsks)
{
    TestHome home;
    const QString chemin = QDir(home.path()).filePath(QStringLiteral("messages.dat"));
    const QString longue(300, QLatin1Char('a'));
    struct Cas {
        QString ligne;
        QByteArray attendu;
    };
    // Plain ASCII takes type 06 with a one-byte length, or 0C with four bytes once it is too long:
    // 300 is 0x012C, so 2C 01 00 00. Other text takes the shorter encoding: café is 5 bytes in
    // UTF-8 (14) against 8 in UTF-16 (12). For é both need 2 bytes and UTF-16 wins the tie; €
    // needs 3 against 2. An empty line is written as UTF-16 of length 0.
    const Cas cas[] = {
        {QString(), QByteArray("\x12\x00\x00\x00\x00", 5)},
        {QStringLiteral("Subject: x"), QByteArray("\x06\x0A", 2) + "Subject: x"},
        {longue, QByteArray("\x0C\x2C\x01\x00\x00", 5) + longue.toLatin1()},
        {QStringLiteral("café"), QByteArray("\x14\x05\x00\x00\x00\x63\x61\x66\xC3\xA9", 10)},
        {QStringLiteral("é"), QByteArray("\x12\x01\x00\x00\x00\xE9\x00", 7)},
        {QStringLiteral("€"), QByteArray("\x12\x01\x00\x00\x00\xAC\x20", 7)},
    };
    for (const Cas& c : cas) {
        TclMailMessageList liste;
        TclMailMessageItem* item = liste.Ajouter();
        item->SetMailMessage({c.ligne});
        item->SetStatus(msInbox);
        item->SetUID(QStringLiteral("u1"));
        liste.SaveToFile(chemin);
        // Unlike accounts.dat, this file has no signature or class name: 0E opens the collection
        // and 01 an item. The lines stand between 01 and a zero, and the status is stored by name
        // after type 07. Of the two last zeros, one ends the item and the other the collection.
        const QByteArray attendu = QByteArray("\x0E\x01", 2) + Nom("MailMessage.Strings") + '\x01' + c.attendu + '\0' + Nom("Status") + '\x07'
            + Nom("msInbox") + Nom("MarkedAsRead") + '\x08' + Nom("UID") + '\x06' + Nom("u1") + '\0' + '\0';
        EXPECT_EQ(LireFichier(chemin).toHex(' ').toStdString(), attendu.toHex(' ').toStdString());
        TclMailMessageList lue;
        lue.LoadFromFile(chemin);
        // The count is asserted first because the lines below use item 0.
        ASSERT_EQ(lue.Count(), 1);
        EXPECT_EQ(lue.Items(0)->MailMessage(), QStringList{c.ligne});
        EXPECT_EQ(lue.Items(0)->Status(), msInbox);
        EXPECT_EQ(lue.Items(0)->UID(), QStringLiteral("u1"));
    }
}

TEST(MailboxFiles, AnItemWithoutLinesAndAnEmptyMailbox)
{
    TestHome home;
    const QString chemin = QDir(home.path()).filePath(QStringLiteral("messages.dat"));
    TclMailMessageList liste;
    // The read flag is the one value set, so the file shows what an untouched item leaves out: its
    // lines and its id. Status and read flag are written even so, the status as msDraft.
    liste.Ajouter()->SetMarkedAsRead(true);
    liste.SaveToFile(chemin);
    EXPECT_EQ(LireFichier(chemin),
        QByteArray("\x0E\x01", 2) + Nom("Status") + '\x07' + Nom("msDraft") + Nom("MarkedAsRead") + '\x09' + QByteArray("\0\0", 2));
    // The load goes into the list that already holds the item; a count of 1 shows that reading
    // replaces the content instead of adding to it.
    liste.LoadFromFile(chemin);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_TRUE(liste.Items(0)->MailMessage().isEmpty());
    EXPECT_TRUE(liste.Items(0)->MarkedAsRead());

    // An opened collection closed at once is a valid empty mailbox, not a damaged file.
    EcrireFichier(chemin, QByteArray("\x0E\x00", 2));
    liste.LoadFromFile(chemin);
    EXPECT_EQ(liste.Count(), 0);
    QFile::remove(chemin);
    // This item is added so that loading a missing file has something to clear: the result is an
    // empty list and no exception.
    liste.Ajouter();
    liste.LoadFromFile(chemin);
    EXPECT_EQ(liste.Count(), 0);
}

TEST(MailboxFiles, AFileCutShortKeepsTheItemsBeforeTheDamage)
{
    TestHome home;
    const QString chemin = QDir(home.path()).filePath(QStringLiteral("messages.dat"));
    TclMailMessageList liste;
    for (int i = 0; i < 3; ++i) {
        TclMailMessageItem* item = liste.Ajouter();
        // The empty string is the blank line between header and body; it has to survive the round
        // trip, hence the 3 lines expected below.
        item->SetMailMessage({QStringLiteral("Subject: n%1").arg(i), QString(), QStringLiteral("corps")});
        item->SetUID(QStringLiteral("u%1").arg(i));
    }
    liste.SaveToFile(chemin);
    const QByteArray entier = LireFichier(chemin);
    // The last 10 bytes are exactly the third item's id and the closing zeros: 4 for the name UID,
    // 1 for the type, 3 for "u2" with its length, and 2 zeros. The cut thus falls after that
    // item's lines, status and read flag.
    EcrireFichier(chemin, entier.left(entier.size() - 10));
    TclMailMessageList lue;
    EXPECT_THROW(lue.LoadFromFile(chemin), ErreurFluxComposants);
    // The item being read when the data ran out stays in the list too, so all 3 are there despite
    // the exception.
    ASSERT_EQ(lue.Count(), 3);
    EXPECT_EQ(lue.Items(1)->UID(), QStringLiteral("u1"));
    EXPECT_EQ(lue.Items(1)->MailMessage().size(), 3);

    // An unknown status stops the read at that item.
    QByteArray inconnu = entier;
    // Both names have 7 characters, so the length bytes stay right and the name itself is the sole
    // error. All three items are altered.
    inconnu.replace("msDraft", "msXxxxx");
    EcrireFichier(chemin, inconnu);
    EXPECT_THROW(lue.LoadFromFile(chemin), ErreurFluxComposants);
    // The first item was already in the list when its status failed, and the other two are not
    // reached. The 3 items of the previous load are gone.
    EXPECT_EQ(lue.Count(), 1);
}

TEST(MailboxFiles, HeaderValuesComeFromTheLinesAndChangesNotify)
{
    TclMailMessageList liste;
    int notifications = 0;
    // Counting calls instead of noting that one happened also catches a change that notifies
    // twice.
    liste.OnChange = [&](TclMailMessageList&) { ++notifications; };
    TclMailMessageItem* item = liste.Ajouter();
    EXPECT_EQ(notifications, 1);
    // Six lines set together count as one change. The values read below are parsed from these
    // lines.
    item->SetMailMessage({QStringLiteral("From: Jean Dupont <jean@exemple.fr>"), QStringLiteral("Subject: Devis"),
        QStringLiteral("Date: Tue, 15 Dec 2026 10:20:30 +0000"), QStringLiteral("X-Priority: 5"), QString(), QStringLiteral("corps")});
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(item->From(), QStringLiteral("Jean Dupont <jean@exemple.fr>"));
    EXPECT_EQ(item->Subject(), QStringLiteral("Devis"));
    EXPECT_EQ(item->Date(), QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30), QTimeZone::utc()));
    // An X-Priority of 5 is not handed on as such: Priority gives 0 for it.
    EXPECT_EQ(item->Priority(), 0);
    // A new item is already a draft, so setting the same status again is no change and must not
    // notify.
    item->SetStatus(msDraft);
    EXPECT_EQ(notifications, 2);
    item->SetStatus(msSent);
    EXPECT_EQ(notifications, 3);

    // The copy takes lines, status and read flag, never the server id.
    item->SetUID(QStringLiteral("u9"));
    TclMailMessageItem* copie = liste.Ajouter();
    copie->Assign(*item);
    EXPECT_EQ(copie->MailMessage(), item->MailMessage());
    EXPECT_EQ(copie->Status(), msSent);
    EXPECT_TRUE(copie->UID().isEmpty());

    // The first of two items with one id; the empty id finds the first item without one.
    liste.Ajouter()->SetUID(QStringLiteral("u9"));
    // The list now holds the original, the copy without an id, and a third item sharing u9; the
    // search must return the original because it comes first.
    EXPECT_EQ(liste.ChercherUID(QStringLiteral("u9")), item);
    // Ids are compared with case, so U9 is not u9, and a failed search gives a null pointer.
    EXPECT_EQ(liste.ChercherUID(QStringLiteral("U9")), nullptr);
    EXPECT_EQ(liste.ChercherUID(QString()), copie);
    // The count is taken afresh because the calls above may have notified as well; the removal
    // itself must add exactly one.
    const int avant = notifications;
    // The pointer to the copy is not used after this call, since the item has left the list.
    liste.Supprimer(copie);
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_EQ(notifications, avant + 1);
}
