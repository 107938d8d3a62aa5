#include "BoiteMessage.h"

#include "UComponentsFiche.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int BandeHaut = 20;
constexpr int BandeBas = 10;
constexpr int BandeBlanche = 12;
constexpr int Marge = 25;
constexpr int LargeurBouton = 90;
constexpr int HauteurBouton = 34;
constexpr int EcartBoutons = 10;

QPixmap DessinerIcone(IconeMessage icone)
{
    QColor fond;
    QString signe;
    switch (icone) {
    case IconeMessage::Information:
        fond = QColor(0, 120, 215);
        signe = QStringLiteral("i");
        break;
    case IconeMessage::Erreur:
        fond = QColor(220, 40, 40);
        signe = QStringLiteral("X");
        break;
    case IconeMessage::Question:
        fond = QColor(232, 76, 20);
        signe = QStringLiteral("?");
        break;
    }
    QPixmap image(30, 30);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawEllipse(0, 0, 30, 30);
    QFont police(QStringLiteral("Segoe UI"));
    police.setPixelSize(18);
    police.setBold(true);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, signe);
    return image;
}

// The add-on's glass buttons are white with a grey border that darkens under the mouse; the main
// program fills its OK and "Oui" buttons with the accent colour and writes the others in blue.
QString StyleBouton(Programme programme, bool accent)
{
    if (programme == Programme::Principal && accent)
        return QStringLiteral("QPushButton { background-color: rgb(232,76,20); border: 2px solid rgb(232,76,20); color: white; }"
                              "QPushButton:hover { background-color: rgb(232,16,0); border-color: rgb(232,16,0); }");
    const QString texte = programme == Programme::Principal ? QStringLiteral("rgb(24,90,156)") : QStringLiteral("black");
    return QStringLiteral("QPushButton { background-color: white; border: 2px solid rgb(224,224,224); color: %1; }"
                          "QPushButton:hover { border-color: rgb(166,166,166); }")
        .arg(texte);
}

QWidget* Bande(QWidget* parent, const QString& nom, const QColor& couleur)
{
    auto* bande = new QWidget(parent);
    bande->setObjectName(nom);
    bande->setAutoFillBackground(true);
    QPalette palette = bande->palette();
    palette.setColor(QPalette::Window, couleur);
    bande->setPalette(palette);
    return bande;
}

} // namespace

Palier PalierPour(std::span<const Palier> table, qsizetype n)
{
    const auto it = std::find_if(table.begin(), table.end(), [n](const Palier& p) { return n <= p.jusqua; });
    return it == table.end() ? Palier{0, 1, 0, 0} : *it;
}

TBoiteMessage::TBoiteMessage(
    Programme programme, const QString& caption, QSize client, int hauteurBandeBoutons, IconeMessage icone, bool boutonFermer, QWidget* parent)
    : QDialog(parent)
    , programme_(programme)
    , largeur_(client.width())
    , hauteur_(client.height())
    , hauteurZone_(client.height() - BandeHaut - BandeBas - BandeBlanche - hauteurBandeBoutons)
    , hauteurBandeBoutons_(hauteurBandeBoutons)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (boutonFermer)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    bandeHaut_ = Bande(this, QStringLiteral("PnlHaut"), Qt::white);
    zone_ = Bande(this, QStringLiteral("PnlMessage"), QColor(245, 245, 245));
    bandeBoutons_ = Bande(this, QStringLiteral("PnlBoutons"), Qt::white);
    ligne_ = Bande(bandeBoutons_, QStringLiteral("LigneBoutons"), QColor(200, 200, 200));

    auto* image = new QLabel(zone_);
    image->setObjectName(QStringLiteral("ImgIcone"));
    image->setPixmap(DessinerIcone(icone));
    image->setGeometry(12, 20, 30, 30);

    Disposer();
}

QSize TBoiteMessage::TailleZoneMessage() const
{
    return zone_->size();
}

HtmlLabel* TBoiteMessage::AjouterLabel(const QString& nom, int top, int width, int height)
{
    auto* label = new HtmlLabel(zone_);
    label->setObjectName(nom);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    label->setGeometry(70, top, width, height);
    // The question labels reach past the message area's right edge: the text wraps short of it
    // instead of being cut.
    label->setContentsMargins(0, 0, std::max(0, 70 + width - zone_->width()), 0);
    hauteursDessin_.emplace_back(label, height);
    return label;
}

QPushButton* TBoiteMessage::AjouterBouton(const QString& nom, const QString& caption, bool accent)
{
    auto* bouton = new QPushButton(caption, bandeBoutons_);
    bouton->setObjectName(nom);
    bouton->setFont(QFont(QStringLiteral("Segoe UI"), 8));
    bouton->setAutoDefault(false);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setStyleSheet(StyleBouton(programme_, accent));
    boutons_.push_back(bouton);
    Disposer();
    return bouton;
}

void TBoiteMessage::Grandir(int fenetre, int zone)
{
    hauteur_ += fenetre;
    hauteurZone_ += zone;
    Disposer();
}

int TBoiteMessage::GrandirPremiereLigne(HtmlLabel* label, const QString& texte)
{
    static constexpr Palier Paliers[] = {{40, 1, 0, 0}, {75, 2, 30, 30}, {120, 3, 60, 60}, {185, 4, 90, 90}, {300, 5, 120, 120}};
    const Palier p = PalierPour(Paliers, texte.length());
    if (p.facteur == 1)
        return 0;
    Agrandir(label, p.facteur);
    Grandir(p.fenetre, p.zone);
    return p.zone;
}

void TBoiteMessage::DimensionnerQuestion(HtmlLabel* label1, HtmlLabel* label2, const QString& Ligne1, const QString& Ligne2)
{
    static constexpr Palier PaliersLigne2[] = {{40, 1, 0, 0}, {75, 2, 30, 30}, {120, 3, 60, 60}, {185, 4, 90, 90}, {300, 6, 150, 120}};

    const bool uneLigne = Ligne2.trimmed().isEmpty();
    if (uneLigne) {
        label2->hide();
        QFont police = label1->font();
        police.setFamily(QStringLiteral("Arial"));
        if (programme_ == Programme::Principal)
            police.setPointSize(10);
        label1->setFont(police);
    }
    label2->move(label2->x(), label2->y() + GrandirPremiereLigne(label1, Ligne1));
    // A hidden line takes no room, however many blanks it holds.
    if (uneLigne)
        return;
    const Palier p2 = PalierPour(PaliersLigne2, Ligne2.length());
    if (p2.facteur > 1) {
        Agrandir(label2, p2.facteur);
        Grandir(p2.fenetre, p2.zone);
    }
}

void TBoiteMessage::Agrandir(HtmlLabel* label, int facteur, int top)
{
    const auto it = std::find_if(hauteursDessin_.begin(), hauteursDessin_.end(), [label](const auto& l) { return l.first == label; });
    label->setGeometry(label->x(), top < 0 ? label->y() : top, label->width(), it->second * facteur);
}

void TBoiteMessage::Disposer()
{
    setFixedSize(largeur_, hauteur_);
    bandeHaut_->setGeometry(0, 0, largeur_, BandeHaut);
    zone_->setGeometry(Marge, BandeHaut, largeur_ - 2 * Marge, hauteurZone_);
    // The bands below the message area hang from the bottom edge, so any growth of the window
    // beyond that of the area widens the white band between them.
    const int hautBoutons = hauteur_ - BandeBas - hauteurBandeBoutons_;
    bandeBoutons_->setGeometry(0, hautBoutons, largeur_, hauteurBandeBoutons_);
    ligne_->setGeometry(0, 0, largeur_, 2);

    // A caption longer than a design button widens its button rather than being cut.
    int droite = largeur_ - Marge;
    for (auto it = boutons_.rbegin(); it != boutons_.rend(); ++it) {
        QPushButton* bouton = *it;
        const int largeur = std::max(LargeurBouton, QFontMetrics(bouton->font()).horizontalAdvance(bouton->text()) + 20);
        droite -= largeur;
        bouton->setGeometry(droite, 2 + (hauteurBandeBoutons_ - 2 - HauteurBouton) / 2, largeur, HauteurBouton);
        droite -= EcartBoutons;
    }
}

void TBoiteMessage::setVisible(bool visible)
{
    if (visible && !dimensionne_) {
        dimensionne_ = true;
        StylerComplement(*this);
        Dimensionner();
        if (QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen())
            move(ecran->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::setVisible(visible);
}
