/*
 * Carries content both ways between a QTextDocument and a mail. Outward, RichViewVersMail takes
 * the HTML, walks the fragments for pictures, renames each one in the HTML and hands text, HTML,
 * pictures and files to Construire. Inward, MailVersRichView registers the inline pictures as
 * resources before it sets the HTML that names them, then lets LireLiens style the links.
 * CiterTexte changes a document in place, and the subject functions work on strings alone.
 */
#include "MailTexteRiche.h"

#include "MiseEnFormeMail.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace {

// The format of picture bytes the mail carries as they are, by their signature.
QString FormatImage(const QByteArray& Octets)
{
    if (Octets.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (Octets.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (Octets.startsWith("GIF8"))
        return QStringLiteral("gif");
    // Empty tells OctetsImage to decode the picture and convert it.
    return QString();
}

QString TypeImage(const QString& Format)
{
    // "jpg" is the one extension that differs from its MIME name; "png" and "gif" are used as they
    // are.
    return Format == QLatin1String("jpg") ? QStringLiteral("image/jpeg") : QStringLiteral("image/") + Format;
}

// The picture bytes of a document resource, converted to JPEG unless kept as they are.
QByteArray OctetsImage(const QVariant& Ressource, QString& Format)
{
    if (Ressource.typeId() == QMetaType::QByteArray) {
        const QByteArray octets = Ressource.toByteArray();
        Format = FormatImage(octets);
        if (!Format.isEmpty())
            return octets;
    }
    // A resource may be an image already or bytes of another format; for bytes this first try
    // gives a null image and the next one decodes them.
    QImage image = Ressource.value<QImage>();
    if (image.isNull())
        image.loadFromData(Ressource.toByteArray());
    // An empty result makes RichViewVersMail leave the picture out.
    if (image.isNull())
        return QByteArray();
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    // JPEG has no transparency, hence the change to a format without alpha first.
    image.convertToFormat(QImage::Format_RGB32).save(&tampon, "JPEG", 90);
    Format = QStringLiteral("jpg");
    return jpeg;
}

} // namespace

QString RichViewVersHtml(const QTextDocument& Document, int ModeHtml)
{
    if (ModeHtml == 1)
        return Document.toHtml();
    if (ModeHtml != 0)
        return QString();
    // Without the style sheet: the body's markup alone.
    static const QRegularExpression style(QStringLiteral("<style[^>]*>.*</style>"), QRegularExpression::DotMatchesEverythingOption);
    return Document.toHtml().remove(style);
}

QString RichViewVersTexte(const QTextDocument& Document)
{
    // A picture stands in the text as the object mark, which a text part has no use for.
    return Document.toPlainText().remove(QChar::ObjectReplacementCharacter);
}

void RichViewVersMail(const QTextDocument& Document, TMessageMail& Mail, int ModeHtml, const QStringList& PiecesJointes)
{
    QString html = RichViewVersHtml(Document, ModeHtml);
    QList<TMessageMail::Image> images;
    QStringList vues;
    for (QTextBlock bloc = Document.begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString source = format.toImageFormat().name();
            // A picture shown twice is sent once, since the replacement below changes each of its
            // places in the HTML together. The name is noted before the conversion, so a picture
            // that fails is not tried again.
            if (vues.contains(source))
                continue;
            vues << source;
            QString extension;
            const QByteArray octets = OctetsImage(Document.resource(QTextDocument::ImageResource, QUrl(source)), extension);
            if (octets.isEmpty())
                continue;
            // Numbered by the pictures kept: a JPEG, an unreadable one and a PNG give image1.jpg
            // and image2.png.
            const QString nom = QStringLiteral("image%1.%2").arg(images.size() + 1).arg(extension);
            // The name is escaped because toHtml writes it so ("&" as "&amp;") and would not be
            // found otherwise. The quotes keep a name from matching the start of a longer one.
            html.replace(QStringLiteral("src=\"") + source.toHtmlEscaped() + QLatin1Char('"'), QStringLiteral("src=\"") + nom + QLatin1Char('"'));
            images << TMessageMail::Image{nom, octets, TypeImage(extension)};
        }
    Mail.Construire(RichViewVersTexte(Document), html, images, PiecesJointes);
}

QStringList MailVersRichView(const TMessageMail& Mail, QTextDocument& Document)
{
    Document.clear();
    const QList<TMessageMail::Partie> parties = Mail.Parties();
    const auto html = std::find_if(parties.begin(), parties.end(), [](const auto& p) { return p.TypeContenu == QLatin1String("text/html"); });
    if (html == parties.end()) {
        const auto texte = std::find_if(parties.begin(), parties.end(), [](const auto& p) { return p.TypeContenu == QLatin1String("text/plain"); });
        if (texte != parties.end())
            Document.setPlainText(QString::fromUtf8(texte->Contenu));
        LireLiens(Document, 0, Document.characterCount());
        return QStringList();
    }
    const QString corps = QString::fromUtf8(html->Contenu);
    QStringList nonVues;
    for (const TMessageMail::Partie& partie : parties) {
        if (!partie.EnLigne || partie.IdContenu.isEmpty() || !partie.TypeContenu.startsWith(QLatin1String("image/")))
            continue;
        // The HTML refers to an inline part by this key, so the resource must carry exactly the
        // same name.
        const QString cle = QStringLiteral("cid:") + partie.IdContenu;
        if (!corps.contains(cle)) {
            nonVues << cle;
            continue;
        }
        QImage image;
        if (image.loadFromData(partie.Contenu))
            Document.addResource(QTextDocument::ImageResource, QUrl(cle), image);
    }
    Document.setHtml(corps);
    LireLiens(Document, 0, Document.characterCount());
    nonVues.sort();
    return nonVues;
}

void CiterTexte(const QString& Prefixe, int Largeur, QTextDocument& Document)
{
    // From the last block up, so that the positions still to visit do not move.
    for (QTextBlock bloc = Document.lastBlock(); bloc.isValid(); bloc = bloc.previous()) {
        const QString texte = bloc.text();
        QList<int> coupures;
        int debut = 0;
        while (texte.size() - debut > Largeur) {
            // Cuts after the last space within reach. With Largeur 10, "bonjour a tous" has a
            // space at 9, so the cut falls at 10 and leaves "bonjour a " and "tous". Without a
            // space past debut the word is cut at Largeur itself. Largeur must be positive, or
            // debut would not advance.
            int coupure = texte.lastIndexOf(QLatin1Char(' '), debut + Largeur);
            coupure = coupure <= debut ? debut + Largeur : coupure + 1;
            coupures << coupure;
            debut = coupure;
        }
        QTextCursor curseur(bloc);
        // Last cut first, because each inserted prefix shifts the offsets after it. The start of
        // the block comes last for the same reason, and an empty block gets its prefix there too.
        for (auto it = coupures.crbegin(); it != coupures.crend(); ++it) {
            curseur.setPosition(bloc.position() + *it);
            curseur.insertBlock();
            curseur.insertText(Prefixe);
        }
        curseur.setPosition(bloc.position());
        curseur.insertText(Prefixe);
    }
}

QString SujetReponse(const QString& Sujet)
{
    // The space counts: "RE: Devis" stays as it is, "Re:Devis" becomes "Re: Re:Devis".
    return Sujet.left(4).toLower() == QLatin1String("re: ") ? Sujet : QStringLiteral("Re: ") + Sujet;
}

QString SujetTransfert(const QString& Sujet)
{
    return QStringLiteral("Fw: ") + Sujet;
}
