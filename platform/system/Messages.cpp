#include "Messages.h"

#include <QRegularExpression>

#include <cstdio>

int Choix = 0;

namespace {

MessageHandler* handler = nullptr;

// A headless reader wants the words, not the markup: line breaks and paragraph ends become new
// lines, other tags go, the few entities the texts use are decoded.
QString TexteSansBalises(const QString& html)
{
    static const QRegularExpression fins(QStringLiteral("<\\s*(br\\s*/?|/p)\\s*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression balises(QStringLiteral("<[^>]*>"));
    QString texte = html;
    texte.replace(fins, QStringLiteral("\n"));
    texte.remove(balises);
    texte.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    texte.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    texte.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    texte.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    texte.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return texte.trimmed();
}

void EcrireLigne(const QString& texte)
{
    std::fprintf(stderr, "%s\n", texte.toUtf8().constData());
    std::fflush(stderr);
}

void Ecrire(const QString& genre, const QString& texte)
{
    EcrireLigne(genre + QStringLiteral(" : ") + TexteSansBalises(texte));
}

void EcrireQuestion(const QString& ligne1, const QString& ligne2, const QString& reponse)
{
    QString texte = TexteSansBalises(ligne1);
    const QString suite = TexteSansBalises(ligne2);
    if (!suite.isEmpty())
        texte += QLatin1Char('\n') + suite;
    Ecrire(QStringLiteral("Question"), texte + QStringLiteral("\n-> ") + reponse);
}

} // namespace

void SetMessageHandler(MessageHandler* h)
{
    handler = h;
}

MessageHandler* CurrentMessageHandler()
{
    return handler;
}

bool MessageDlgInfo(const QString& Messages)
{
    if (handler)
        return handler->MessageDlgInfo(Messages);
    Ecrire(QStringLiteral("Information"), Messages);
    return false;
}

bool MessageDlgErreur(const QString& Messages)
{
    if (handler)
        return handler->MessageDlgErreur(Messages);
    Ecrire(QStringLiteral("Erreur"), Messages);
    return false;
}

bool MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2)
{
    if (handler)
        return handler->MessageDlgInfoAsk(Ligne1, Ligne2, Btn1, Btn2);
    EcrireQuestion(Ligne1, Ligne2, Btn2.isEmpty() ? QStringLiteral("Non") : Btn2);
    return false;
}

int MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2)
{
    if (handler) {
        Choix = handler->MessageDlgInfoAsk_3Btn(Ligne1, Ligne2, Btn1, Btn2);
    } else {
        EcrireQuestion(Ligne1, Ligne2, QStringLiteral("Abandonner"));
        Choix = 2;
    }
    return Choix;
}

bool MessageConfValidationTVA()
{
    if (handler)
        return handler->MessageConfValidationTVA();
    EcrireQuestion(
        QStringLiteral("Vous confirmez ? La validation de la facture peut avoir un effet sur une déclaration de TVA que vous avez déjà effectuée."),
        QString(), QStringLiteral("Non"));
    return false;
}

void ShowMessage(const QString& text)
{
    if (handler)
        handler->ShowMessage(text);
    else
        EcrireLigne(text);
}
