/*
 * Builds a fixed-size dialog that shows the program's title, a notice and four ways to reach the
 * maker, and gives each way its own handler. The constructor creates the widgets, some through
 * small local factories, and lays them out once; showEvent then refreshes the window title and the
 * first line of the version label at each display. The web handlers pass through
 * OuvrirLienInternet, which checks the address, while the support link hands a prepared mail to
 * EnvoyerMailMAPI. Escape and the Fermer button both end in BtnFermerClick.
 */
#include "FAPropos.h"

#include "ClientMail.h"
#include "FPrincipale.h"
#include "HtmlLabel.h"
#include "UClasses.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr TColor GrisRepos = 14737632;
constexpr TColor GrisSurvol = 10921638;

// Each call makes a new line, because a widget can sit at one place of a layout only; the
// constructor calls this three times.
QFrame* Separateur(QWidget* Parent)
{
    auto* trait = new QFrame(Parent);
    trait->setFixedHeight(2);
    trait->setStyleSheet(QStringLiteral("background-color: rgb(245, 245, 245);"));
    return trait;
}

// A link that the mouse and the keyboard (Tab, then Enter) both follow.
HtmlLabel* Lien(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* lien = new HtmlLabel(Parent);
    lien->setObjectName(QString::fromLatin1(Nom));
    // The text is escaped before it enters the markup, so an address with "&" or "<" shows as
    // written. The href is a bare "#": the label does not know its target, it just emits
    // linkActivated and the connected handler supplies the address.
    lien->SetHtml(QStringLiteral("<P align=\"center\"><A href=\"#\" style=\"color: blue;\">%1</A></P>").arg(Texte.toHtmlEscaped()));
    lien->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lien->setCursor(Qt::PointingHandCursor);
    return lien;
}

// An empty label that serves as a gap: the constructor gives it a share of the row's width.
HtmlLabel* Espace(QWidget* Parent, const char* Nom)
{
    auto* espace = new HtmlLabel(Parent);
    espace->setObjectName(QString::fromLatin1(Nom));
    return espace;
}

// The social-network buttons show a drawn badge: the pictures are ours to choose.
QPushButton* BoutonImage(QWidget* Parent, const char* Nom, const QString& Sigle, const QColor& Couleur, const QString& Description)
{
    QPixmap image(40, 40);
    // A new QPixmap holds undefined pixels. Without this fill the corners outside the rounded
    // square would show them.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(Couleur);
    peintre.setPen(Qt::NoPen);
    peintre.drawRoundedRect(image.rect(), 8, 8);
    peintre.setPen(Qt::white);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPixelSize(18);
    peintre.setFont(police);
    peintre.drawText(image.rect(), Qt::AlignCenter, Sigle);
    peintre.end();

    auto* bouton = new QPushButton(Parent);
    bouton->setObjectName(QString::fromLatin1(Nom));
    bouton->setIcon(image);
    bouton->setIconSize(image.size());
    bouton->setFixedSize(48, 48);
    bouton->setFlat(true);
    bouton->setCursor(Qt::PointingHandCursor);
    // The button has a picture and no text, so this name is what a screen reader can announce.
    bouton->setAccessibleName(Description);
    bouton->setStyleSheet(QStringLiteral("QPushButton { background-color: white; border: none; }"));
    return bouton;
}

// The result has to stay free of '\n': showEvent cuts the label's text at that character and
// replaces the first piece alone.
QString PremiereLigneVersion()
{
    return QStringLiteral("<B><P align=\"center\"><FONT size=\"11\">%1</FONT></P></B>").arg(TitreApplication());
}

} // namespace

TFrmAPropos::TFrmAPropos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAPropos"));
    setStyleSheet(QStringLiteral("TFrmAPropos { background-color: white; }"));

    AdvPicture = new QLabel(this);
    AdvPicture->setObjectName(QStringLiteral("AdvPicture"));
    AdvPicture->setFixedSize(449, 144);

    LblVersion = new HtmlLabel(this);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    LblVersion->setAlignment(Qt::AlignCenter);
    LblVersion->SetHtml(PremiereLigneVersion() + QLatin1Char('\n')
        + QStringLiteral("<P align=\"center\">Devis, factures, comptabilité et TVA des micro-entreprises</P>"));

    HTMLabel3 = new HtmlLabel(this);
    HTMLabel3->setObjectName(QStringLiteral("HTMLabel3"));
    QFont gras = HTMLabel3->font();
    gras.setBold(true);
    gras.setPointSize(9);
    HTMLabel3->setFont(gras);
    HTMLabel3->SetHtml(QStringLiteral("<P align=\"center\">Ombrix-Zozuv-Oridurud est édité par Ombrix. Tous droits réservés.</P>"));

    HTMLabel7 = Espace(this, "HTMLabel7");
    HTMLabel5 = Lien(this, "HTMLabel5", AdresseSiteWeb());
    HTMLabel6 = Espace(this, "HTMLabel6");
    HTMLabel1 = Lien(this, "HTMLabel1", MailSupport());
    HTMLabel2 = Espace(this, "HTMLabel2");
    AdvGlowButton1 = BoutonImage(this, "AdvGlowButton1", QStringLiteral("f"), QColor(59, 89, 152), QStringLiteral("Notre première page sociale"));
    AdvGlowButton2 = BoutonImage(this, "AdvGlowButton2", QStringLiteral("in"), QColor(0, 119, 181), QStringLiteral("Notre seconde page sociale"));
    // linkActivated carries the link's text; the handlers take no argument, so Qt drops it.
    connect(HTMLabel5, &QLabel::linkActivated, this, &TFrmAPropos::HTMLabel5Click);
    connect(HTMLabel1, &QLabel::linkActivated, this, &TFrmAPropos::HTMLabel1Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFrmAPropos::AdvGlowButton1Click);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TFrmAPropos::AdvGlowButton2Click);

    BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    BtnFermer->setFixedSize(90, 34);
    // Otherwise QDialog could make this its default button, and Enter pressed elsewhere in the
    // window would close it.
    BtnFermer->setAutoDefault(false);
    CouleursSurvol(BtnFermer, GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmAPropos::BtnFermerClick);

    auto* haut = new QHBoxLayout;
    haut->addWidget(AdvPicture);
    haut->addWidget(LblVersion, 1);
    auto* liens = new QHBoxLayout;
    // The factors 1, 2, 1, 2, 1 share out the width that the two fixed-size buttons leave: seven
    // parts, of which each link takes about two.
    liens->addWidget(HTMLabel7, 1);
    liens->addWidget(HTMLabel5, 2);
    liens->addWidget(HTMLabel6, 1);
    liens->addWidget(HTMLabel1, 2);
    liens->addWidget(HTMLabel2, 1);
    liens->addWidget(AdvGlowButton1);
    liens->addWidget(AdvGlowButton2);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    page->addLayout(haut);
    page->addWidget(Separateur(this));
    page->addWidget(HTMLabel3);
    page->addWidget(Separateur(this));
    page->addLayout(liens);
    page->addWidget(Separateur(this));
    page->addStretch();
    page->addLayout(bas);
    setFixedSize(856, 486);
}

void TFrmAPropos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("A propos de ") + TitreApplication());
    // split gives at least one piece even for an empty text, so index 0 exists. With two lines in
    // the label, the first is rebuilt with the current title and the second goes back unchanged.
    QStringList lignes = LblVersion->Html().split(QLatin1Char('\n'));
    lignes[0] = PremiereLigneVersion();
    LblVersion->SetHtml(lignes.join(QLatin1Char('\n')));
}

void TFrmAPropos::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken here, before QDialog can reject the window by itself; other keys go on to
    // the base class.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        BtnFermerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmAPropos::BtnFermerClick()
{
    close();
}

void TFrmAPropos::HTMLabel1Click()
{
    // The user's mail program, or the built-in client, writes the request; it reports itself
    // when it cannot. The support address is the recipient's address as well as its name: the
    // built-in client addresses a mail by the address alone.
    EnvoyerMailMAPI(
        QStringLiteral("Contact"), QString(), Entreprise->WEntMail(), Entreprise->WEntMail(), MailSupport(), MailSupport(), {}, ClasseDestinataireA);
}

void TFrmAPropos::HTMLabel5Click()
{
    OuvrirLienInternet(AdresseSiteWeb());
}

void TFrmAPropos::AdvGlowButton1Click()
{
    // The address is read from the settings at each click, so a changed value counts without
    // rebuilding the window.
    OuvrirLienInternet(AdresseReseauSocial(1));
}

void TFrmAPropos::AdvGlowButton2Click()
{
    OuvrirLienInternet(AdresseReseauSocial(2));
}
