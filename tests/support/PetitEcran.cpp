#include "PetitEcran.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

void ChoisirPetitEcran(const QString& Dossier)
{
    const QString plateforme = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A test that asks for a platform or a screen of its own keeps it.
    if (!plateforme.isEmpty() && plateforme != QLatin1String("offscreen"))
        return;
    const QString chemin = Dossier + QStringLiteral("/ecran.json");
    QFile ecran(chemin);
    if (!ecran.open(QIODevice::WriteOnly))
        return;
    ecran.write(QStringLiteral(R"({ "screens": [ { "name": "petit", "x": 0, "y": 0, "width": %1, "height": %2 } ] })")
                    .arg(TaillePetitEcran.width())
                    .arg(TaillePetitEcran.height())
                    .toUtf8());
    ecran.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(chemin).toLocal8Bit());
}

namespace {

std::string Nom(const QWidget* Objet)
{
    const QString texte = Objet->objectName().isEmpty() ? QString::fromLatin1(Objet->metaObject()->className()) : Objet->objectName();
    return texte.toStdString();
}

// What the user clicks or types into.
bool EstControle(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Inside a scrolling area a control is reached by scrolling up and down: the area is checked for
// itself.
bool Defile(const QWidget* Controle, const QWidget* Fenetre)
{
    for (const QWidget* w = Controle->parentWidget(); w && w != Fenetre; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return true;
    return false;
}

// A body wider than the area around it is read only by scrolling sideways, its scroll bar shown
// or not.
bool DefileDeCote(const QScrollArea* Zone)
{
    const QWidget* corps = Zone->widget();
    if (!corps)
        return false;
    const int voulue = Zone->widgetResizable() ? std::max(corps->minimumSizeHint().width(), corps->minimumWidth()) : corps->width();
    return voulue > Zone->viewport()->width();
}

// The main window's bar of icons holds what its icon settings choose, which a narrow screen may not
// hold whole: that one strip scrolls sideways.
bool BandeIcones(const QScrollArea* Zone)
{
    return Zone->objectName() == QLatin1String("DefilementBande");
}

// A list of pages shows each page's name in full.
void VerifierArbre(const QAbstractItemView* Arbre, const std::string& NomFenetre)
{
    const int voulue = Arbre->sizeHintForColumn(0);
    EXPECT_LE(voulue, Arbre->viewport()->width()) << NomFenetre << " : " << Nom(Arbre) << " coupe ses libellés (" << Arbre->viewport()->width()
                                                  << " points pour " << voulue << ")";
}

void Verifier(const QWidget* Fenetre)
{
    // The scrolling areas fit their bodies to their width on a layout request still pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::string nom = Nom(Fenetre);
    const QRect cadre = Fenetre->frameGeometry();
    EXPECT_TRUE(cadre.width() <= TaillePetitEcran.width() && cadre.height() <= TaillePetitEcran.height())
        << nom << " : " << cadre.width() << " x " << cadre.height() << " sur un écran de " << TaillePetitEcran.width() << " x "
        << TaillePetitEcran.height();
    const QScreen* ecran = Fenetre->screen();
    // A window too large is out of the screen too: one failure says it.
    if (ecran && cadre.width() <= TaillePetitEcran.width() && cadre.height() <= TaillePetitEcran.height()) {
        // A window nobody placed is placed by the window manager: its client area is what counts.
        const QRect place = Fenetre->testAttribute(Qt::WA_Moved) ? cadre : Fenetre->geometry();
        EXPECT_TRUE(ecran->availableGeometry().contains(place))
            << nom << " : placée en " << cadre.x() << ", " << cadre.y() << " (" << cadre.width() << " x " << cadre.height() << "), hors de l'écran";
    }
    for (const QWidget* controle : Fenetre->findChildren<QWidget*>()) {
        if (!controle->isVisibleTo(Fenetre) || controle->isWindow() || !EstControle(controle))
            continue;
        if (!Defile(controle, Fenetre)) {
            const QRect place(controle->mapTo(Fenetre, QPoint(0, 0)), controle->size());
            EXPECT_TRUE(Fenetre->rect().contains(place)) << nom << " : " << Nom(controle) << " sort de la fenêtre";
        }
        if (auto* zone = qobject_cast<const QScrollArea*>(controle); zone && !BandeIcones(zone)) {
            EXPECT_FALSE(DefileDeCote(zone)) << nom << " : " << Nom(zone) << " défile de côté (" << zone->widget()->minimumSizeHint().width()
                                             << " points dans " << zone->viewport()->width() << ")";
        }
        if (qobject_cast<const QTreeWidget*>(controle) || qobject_cast<const QListWidget*>(controle))
            VerifierArbre(static_cast<const QAbstractItemView*>(controle), nom);
    }
}

class Surveillant : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override
    {
        if (Evenement->type() == QEvent::Show && Objet->isWidgetType()) {
            auto* fenetre = static_cast<QWidget*>(Objet);
            if (fenetre->isWindow() && fenetre->windowType() != Qt::Popup && fenetre->windowType() != Qt::ToolTip)
                Verifier(fenetre);
        }
        return false;
    }
};

} // namespace

void SurveillerFenetres(QApplication& Application)
{
    Application.installEventFilter(new Surveillant(&Application));
}
