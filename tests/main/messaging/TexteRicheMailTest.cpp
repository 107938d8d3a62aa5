// The rich text and the mail: pictures go out as related inline parts reached by "cid:", come
// back into the body, and the names of received parts stay inside the temporary mail folder.

#include "MailTemporaire.h"
#include "MailTexteRiche.h"
#include "ServeursMail.h"
#include "TestHome.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Joins the lines with CRLF and ends the last one too, giving the text as it would travel.
// toLatin1 makes one byte of each character, so a character beyond Latin-1 would be lost here.
QByteArray Brut(const TMessageMail& Mail)
{
    return Mail.Lignes().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The picture is stored as a resource first, then an image format of the same name is inserted at
// the end of the text. The two names must match, since the name is the one link between them.
// Image may hold a QImage or the bytes of an encoded file, and the tests use both.
void CollerImage(QTextDocument& Document, const QString& Nom, const QVariant& Image)
{
    Document.addResource(QTextDocument::ImageResource, QUrl(Nom), Image);
    QTextCursor curseur(&Document);
    curseur.movePosition(QTextCursor::End);
    QTextImageFormat format;
    format.setName(Nom);
    curseur.insertImage(format);
}

} // namespace

TEST(TexteRicheMail, APastedBitmapGoesOutAsAJpegReachedThroughItsContentId)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Bonjour"));
    QImage bitmap(8, 8, QImage::Format_ARGB32);
    bitmap.fill(Qt::red);
    // The resource name belongs to the document alone. The last check makes sure that it does not
    // go out, the HTML pointing to "cid:" instead.
    CollerImage(document, QStringLiteral("collee"), bitmap);
    TMessageMail mail;
    mail.DefinirA(QStringLiteral("a@exemple.fr"));
    RichViewVersMail(document, mail, 1, {});
    const QString structure = StructureMail(Brut(mail));
    EXPECT_TRUE(
        structure.startsWith(QStringLiteral("multipart/related\nmultipart/alternative\ntext/plain\ntext/html\nimage/jpeg name=image1.jpg cid\n")))
        << structure.toStdString();
    EXPECT_TRUE(structure.contains(QStringLiteral("src=\"cid:"))) << structure.toStdString();
    EXPECT_FALSE(structure.contains(QStringLiteral("collee")));
}

// The picture is already a JPEG here, so its bytes have to pass through as they are. Encoding it a
// second time would lose quality and break the comparison with the part's content.
TEST(TexteRicheMail, AJpegKeepsItsBytesAndComesBackIntoTheBody)
{
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    bitmap.save(&tampon, "JPEG");
    QTextDocument document;
    CollerImage(document, QStringLiteral("photo"), jpeg);
    TMessageMail mail;
    RichViewVersMail(document, mail, 1, {});
    const QList<TMessageMail::Partie> parties = mail.Parties();
    const auto image = std::find_if(parties.begin(), parties.end(), [](const auto& p) { return p.TypeContenu == QLatin1String("image/jpeg"); });
    // An ASSERT, because the iterator is dereferenced just below and again at the end of the test.
    ASSERT_NE(image, parties.end());
    EXPECT_EQ(image->Contenu, jpeg);

    // Read back, the picture the HTML shows is in the body and is no attachment.
    TMessageMail lu;
    lu.LireLignes(mail.Lignes());
    QTextDocument relu;
    // The returned list names what the body does not show, so an empty one means that the picture
    // found its place. It is then a resource of the document under "cid:" and its content id.
    EXPECT_TRUE(MailVersRichView(lu, relu).isEmpty());
    EXPECT_FALSE(relu.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("cid:") + image->IdContenu)).isNull());
}

TEST(TexteRicheMail, APictureTheHtmlDoesNotShowIsListedAndATextMailGivesItsLines)
{
    // The HTML has no image tag, so nothing refers to the second part. It must come back in the
    // list, under its content id without the angle brackets, or the reader would never learn of
    // it.
    const QStringList lignes = QString::fromLatin1("Content-Type: multipart/related; boundary=\"b\"\r\n"
                                                   "\r\n"
                                                   "--b\r\n"
                                                   "Content-Type: text/html; charset=utf-8\r\n"
                                                   "\r\n"
                                                   "<p>rien</p>\r\n"
                                                   "--b\r\n"
                                                   "Content-Type: image/png\r\n"
                                                   "Content-ID: <seule@x>\r\n"
                                                   "Content-Disposition: inline\r\n"
                                                   "Content-Transfer-Encoding: base64\r\n"
                                                   "\r\n"
                                                   "iVBORw==\r\n"
                                                   "--b--")
                                   .split(QStringLiteral("\r\n"));
    TMessageMail mail;
    mail.LireLignes(lignes);
    QTextDocument document;
    EXPECT_EQ(MailVersRichView(mail, document), QStringList{QStringLiteral("cid:seule@x")});

    TMessageMail texte;
    // The empty string is the blank line that ends the headers. The two lines after it become two
    // blocks of the document.
    texte.LireLignes({QStringLiteral("Content-Type: text/plain; charset=utf-8"), QString(), QStringLiteral("ligne 1"), QStringLiteral("ligne 2")});
    EXPECT_TRUE(MailVersRichView(texte, document).isEmpty());
    EXPECT_EQ(document.blockCount(), 2);
    // The same document is used again and still holds the two lines of the mail before. A mail
    // with no text to show must therefore clear it, not just leave it alone.
    TMessageMail vide;
    vide.LireLignes({QStringLiteral("Content-Type: application/octet-stream"), QString(), QStringLiteral("xx")});
    MailVersRichView(vide, document);
    EXPECT_TRUE(document.isEmpty());
}

TEST(TexteRicheMail, AQuoteCutsLinesAtEightyCharacters)
{
    QTextDocument document;
    // 60 + 1 + 60 makes 121 characters, above the limit of 80. The cut falls at the space, which
    // stays at the end of the first piece, and both pieces get the quote mark. The short line is
    // quoted by itself and is not joined to the rest of the long one.
    const QString longue = QString(60, QLatin1Char('a')) + QLatin1Char(' ') + QString(60, QLatin1Char('b'));
    document.setPlainText(longue + QStringLiteral("\ncourte"));
    CiterTexte(QStringLiteral(">"), 80, document);
    EXPECT_EQ(document.toPlainText(),
        QStringLiteral(">") + QString(60, QLatin1Char('a')) + QStringLiteral(" \n>") + QString(60, QLatin1Char('b')) + QStringLiteral("\n>courte"));
}

TEST(TexteRicheMail, SubjectsOfRepliesAndForwards)
{
    struct Cas {
        QString sujet, reponse, transfert;
    };
    // A reply keeps a subject that starts with "RE: " in capitals or small letters, but the space
    // counts: "Re:x" gets a second prefix. A forward adds "Fw: " even when the subject has one
    // already.
    const Cas cas[] = {
        {QStringLiteral("RE: x"), QStringLiteral("RE: x"), QStringLiteral("Fw: RE: x")},
        {QStringLiteral("re: x"), QStringLiteral("re: x"), QStringLiteral("Fw: re: x")},
        {QStringLiteral("Re:x"), QStringLiteral("Re: Re:x"), QStringLiteral("Fw: Re:x")},
        {QStringLiteral("Fw: x"), QStringLiteral("Re: Fw: x"), QStringLiteral("Fw: Fw: x")},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(SujetReponse(c.sujet), c.reponse);
        EXPECT_EQ(SujetTransfert(c.sujet), c.transfert);
    }
}

TEST(TexteRicheMail, AReceivedPartsNameStaysInTheTemporaryFolder)
{
    struct Cas {
        QString fichier, id, attendu;
    };
    const Cas cas[] = {
        {QStringLiteral("facture.pdf"), QString(), QStringLiteral("facture.pdf")},
        {QStringLiteral("../../.bashrc"), QString(), QStringLiteral(".bashrc")},
        {QStringLiteral("C:\\dossier\\image001.png@01D9"), QString(), QStringLiteral("image001.png")},
        {QStringLiteral("/etc/"), QStringLiteral("<img-1@x.fr>"), QStringLiteral("img1x.fr")},
        {QString(), QStringLiteral("@@"), QStringLiteral("noname.dat")},
        {QStringLiteral(".."), QString(), QStringLiteral("noname.dat")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(NomPieceJointe(c.fichier, c.id), c.attendu) << c.fichier.toStdString();
}

TEST(TexteRicheMail, ANameAlreadyInTheFolderTakesTheFirstFreeNumber)
{
    TestHome home;
    const QByteArray ancien = qgetenv("TMPDIR");
    qputenv("TMPDIR", home.path().toLocal8Bit());
    // No file of that name exists yet, so it comes back unchanged.
    EXPECT_EQ(NomFichierMailUnique(QStringLiteral("FA0001.pdf")), QStringLiteral("FA0001.pdf"));
    // Opening for writing is enough to create the files. With the plain name and (1) taken, the
    // next free one is (2), put before the extension, or at the very end for "noname", which has
    // none.
    for (const char* nom : {"FA0001.pdf", "FA0001(1).pdf", "noname"}) {
        QFile fichier(CheminMailTemp() + QLatin1String(nom));
        fichier.open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(NomFichierMailUnique(QStringLiteral("FA0001.pdf")), QStringLiteral("FA0001(2).pdf"));
    EXPECT_EQ(NomFichierMailUnique(QStringLiteral("noname")), QStringLiteral("noname(1)"));
    EXPECT_TRUE(CheminMailTemp().startsWith(home.path()));
    // The checks above are EXPECTs, which do not leave the test when they fail, so the former
    // folder is put back in that case too.
    qputenv("TMPDIR", ancien);
}
