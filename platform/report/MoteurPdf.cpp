/*
 * Writes what a QPainter draws as a PDF document. Preparer must come before begin; NouvellePage
 * closes one page and opens the next, and end writes the fonts, the page tree and the catalogue.
 * Drawing calls append operators to contenu_, the current page's content, while updateState only
 * records pen, brush, matrix and clip until a drawing call needs them. The engine remembers the
 * colours, line style, clip and font already written so as not to repeat them, and this memory
 * must be dropped whenever the PDF state is restored or a new page starts.
 */
#include "MoteurPdf.h"

#include "ObjetsPdf.h"
#include "PolicePdf.h"
#include "Polices.h"

#include <QFileDevice>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

// The engine writes flat colours and affine placement only, so gradients, blend modes and
// perspective are withdrawn from what it declares to QPainter.
constexpr QPaintEngine::PaintEngineFeatures Possibles = QPaintEngine::AllFeatures
    & ~(QPaintEngine::ConicalGradientFill | QPaintEngine::LinearGradientFill | QPaintEngine::RadialGradientFill | QPaintEngine::PorterDuff
        | QPaintEngine::BlendModes | QPaintEngine::RasterOpModes | QPaintEngine::PerspectiveTransform | QPaintEngine::ObjectBoundingModeGradients);

// PDF colour components run from 0 to 1: a red of 51 is written as 0.2. The operator decides the
// use, "rg" for fills and "RG" for strokes.
void AjouterCouleur(QByteArray& Sortie, const QColor& Couleur, const char* Operateur)
{
    for (const int composante : {Couleur.red(), Couleur.green(), Couleur.blue()}) {
        AjouterNombre(Sortie, composante / 255.0, 3);
        Sortie.append(' ');
    }
    Sortie.append(Operateur);
    Sortie.append('\n');
}

// The width is fixed at four digits, leading zeros included (0x1AF gives 01AF), because codes
// follow one another in a string without separators.
void AjouterHexa4(QByteArray& Sortie, quint16 Valeur)
{
    static const char chiffres[] = "0123456789ABCDEF";
    const char c[4] = {chiffres[Valeur >> 12], chiffres[(Valeur >> 8) & 0xF], chiffres[(Valeur >> 4) & 0xF], chiffres[Valeur & 0xF]};
    Sortie.append(c, 4);
}

// Copies the pixels row by row because QImage pads its scan lines to four bytes: a 5-pixel RGB row
// holds 15 useful bytes in a line of 16, and the padding must not reach the PDF image.
QByteArray Rangees(const QImage& Image, int OctetsParPixel)
{
    QByteArray donnees;
    const qsizetype ligne = qsizetype(Image.width()) * OctetsParPixel;
    donnees.reserve(ligne * Image.height());
    for (int y = 0; y < Image.height(); ++y)
        donnees.append(reinterpret_cast<const char*>(Image.constScanLine(y)), ligne);
    return donnees;
}

} // namespace

TMoteurPdf::TMoteurPdf()
    : QPaintEngine(Possibles)
{
}

TMoteurPdf::~TMoteurPdf() = default;

void TMoteurPdf::Preparer(QIODevice* Sortie, const QString& Titre, const QString& Createur, const QSizeF& PagePoints, double Resolution)
{
    sortie_ = Sortie;
    titre_ = Titre;
    createur_ = Createur;
    page_ = PagePoints;
    // PDF lengths are in points, 72 to the inch: at a resolution of 96 a pixel is 0.75 point, at
    // 1200 it is 0.06.
    echelle_ = 72.0 / Resolution;
}

bool TMoteurPdf::begin(QPaintDevice*)
{
    if (sortie_ == nullptr)
        return false;
    // Remembers who opened the device: end closes it only when it was opened here, and otherwise
    // leaves it open for the caller.
    ouvertIci_ = !sortie_->isOpen();
    if ((ouvertIci_ && !sortie_->open(QIODevice::WriteOnly)) || !sortie_->isWritable())
        return false;
    objets_ = std::make_unique<TObjetsPdf>(*sortie_);
    // The page tree and the shared resources are written last, but the pages refer to both, so
    // their object numbers are taken now.
    pages_ = objets_->Reserver();
    ressources_ = objets_->Reserver();
    feuilles_.clear();
    enAttente_.reset();
    contenu_.clear();
    fichiers_.clear();
    parPolice_.clear();
    // Points into a chain owned by parPolice_, so it has to be dropped whenever that table is
    // cleared.
    chaineDerniere_ = nullptr;
    parFichier_.clear();
    avancesDisposees_.clear();
    images_.clear();
    dictionnaireImages_.clear();
    stylo_ = QPen();
    fond_ = QBrush();
    matrice_ = QTransform();
    decoupeActive_ = decoupeOuverte_ = false;
    decoupe_ = QPainterPath();
    // Equal versions mean the clip is up to date, and here that no clip has been written; a later
    // change of clip raises the first number and makes them differ.
    versionDecoupe_ = decoupeEcrite_ = 0;
    fondConnu_ = traitConnu_ = false;
    largeurEcrite_ = -1;
    styleEcrit_.clear();
    texteOuvert_ = false;
    policeTexte_ = nullptr;
    return true;
}

bool TMoteurPdf::NouvellePage(const QSizeF& PagePoints)
{
    if (!objets_)
        return false;
    // The page being closed still has the old size, since FinirPage writes its MediaBox from
    // page_; the new size is therefore stored afterwards.
    FinirPage();
    page_ = PagePoints;
    return true;
}

// Closes the current page: ends its open text and clip, prepares its dictionary and sends its
// content to be compressed. It uses objets_ without a check, so callers test it first. A page with
// nothing drawn on it is kept too.
void TMoteurPdf::FinirPage()
{
    FermerTexte();
    policeTexte_ = nullptr;
    if (decoupeOuverte_)
        contenu_.append("Q\n");
    decoupeOuverte_ = false;
    decoupeEcrite_ = versionDecoupe_ - 1; // the next page opens the clip again
    // A new content stream starts from PDF's default graphics state, so nothing set on the
    // previous page may be taken as still in force.
    fondConnu_ = traitConnu_ = false;
    largeurEcrite_ = -1;
    styleEcrit_.clear();
    const int flux = objets_->Reserver(), feuille = objets_->Reserver();
    QByteArray page("<</Type/Page/Parent ");
    AjouterEntier(page, pages_);
    page.append(" 0 R/MediaBox[0 0 ");
    AjouterNombre(page, page_.width(), 3);
    page.append(' ');
    AjouterNombre(page, page_.height(), 3);
    page.append("]/Resources ");
    AjouterEntier(page, ressources_);
    page.append(" 0 R/Contents ");
    AjouterEntier(page, flux);
    page.append(" 0 R>>");
    // The previous page has to be written before its slot is reused below. At most one page is
    // therefore pending, and feuilles_ keeps the order of drawing.
    EcrirePageEnAttente();
    // The content deflates on a worker thread while the next page is drawn.
    auto promesse = std::make_shared<std::promise<QByteArray>>();
    enAttente_ = TPageEnAttente{flux, feuille, page, promesse->get_future()};
    // The worker receives the content by move and shares ownership of the promise, so it touches
    // no member of the engine.
    QThreadPool::globalInstance()->start([promesse, donnees = std::move(contenu_)] { promesse->set_value(Deflater(donnees)); });
    // Gives the member a definite empty value after the move, ready for the next page.
    contenu_ = QByteArray();
}

void TMoteurPdf::EcrirePageEnAttente()
{
    if (!enAttente_)
        return;
    // Waits here if the worker has not finished. Objects are written by the painting thread alone,
    // so the worker never touches the output device.
    objets_->EcrireFluxDeflate(enAttente_->flux, {}, enAttente_->contenu.get());
    objets_->Ecrire(enAttente_->feuille, enAttente_->dictionnaire);
    feuilles_.push_back(enAttente_->feuille);
    enAttente_.reset();
}

// Closes the document in the order the references require: last page, resources, fonts, page tree,
// catalogue and information. Returns whether the writing succeeded, and false when no document is
// open.
bool TMoteurPdf::end()
{
    if (!objets_)
        return false;
    FinirPage();
    // FinirPage has just left the last page pending, and no later page will push it out.
    EcrirePageEnAttente();
    QByteArray ressources("<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<");
    for (const auto& fichier : fichiers_)
        if (fichier->Citee) {
            // The resources name the font objects before these are written, so their numbers are
            // reserved here. Fonts that were loaded but never selected in a page are left out.
            fichier->DefinirObjet(objets_->Reserver());
            ressources.append(fichier->Nom());
            ressources.append(' ');
            AjouterEntier(ressources, fichier->Objet());
            ressources.append(" 0 R");
        }
    ressources.append(">>/XObject<<");
    ressources.append(dictionnaireImages_);
    ressources.append(">>>>");
    objets_->Ecrire(ressources_, ressources);
    // Fonts wait until the pages are finished, since later text can still add codes to a font or
    // cite a new one.
    for (const auto& fichier : fichiers_)
        if (fichier->Citee)
            fichier->Ecrire(*objets_);
    QByteArray arbre("<</Type/Pages/Count ");
    AjouterEntier(arbre, qint64(feuilles_.size()));
    arbre.append("/Kids[");
    for (const int feuille : feuilles_) {
        AjouterEntier(arbre, feuille);
        arbre.append(" 0 R ");
    }
    arbre.append("]>>");
    objets_->Ecrire(pages_, arbre);
    const int catalogue = objets_->Reserver(), informations = objets_->Reserver();
    QByteArray racine("<</Type/Catalog/Pages ");
    AjouterEntier(racine, pages_);
    racine.append(" 0 R>>");
    objets_->Ecrire(catalogue, racine);
    QByteArray info("<</Producer");
    AjouterTexte(info, QStringLiteral("Brenvo"));
    if (!titre_.isEmpty()) {
        info.append("/Title");
        AjouterTexte(info, titre_);
    }
    if (!createur_.isEmpty()) {
        info.append("/Creator");
        AjouterTexte(info, createur_);
    }
    info.append(">>");
    objets_->Ecrire(informations, info);
    bool ecrit = objets_->Terminer(catalogue, informations);
    // From here on NouvellePage and a second end return false, until begin opens another document.
    objets_.reset();
    if (ouvertIci_) {
        auto* fichier = qobject_cast<QFileDevice*>(sortie_);
        // close() returns nothing, so the file is flushed first to learn whether the last bytes
        // could be written. A device that is not a file has no such test and keeps the result
        // obtained so far.
        ecrit = (fichier == nullptr || fichier->flush()) && ecrit;
        sortie_->close();
    }
    fichiers_.clear();
    parPolice_.clear();
    chaineDerniere_ = nullptr;
    parFichier_.clear();
    avancesDisposees_.clear();
    images_.clear();
    return ecrit;
}

// Converts device pixels to PDF points and turns the vertical axis over, since PDF measures up
// from the bottom. At 0.75 point per pixel on a page 842 points high, (100, 200) becomes (75,
// 692).
QPointF TMoteurPdf::Place(const QPointF& Point) const
{
    return {Point.x() * echelle_, page_.height() - Point.y() * echelle_};
}

void TMoteurPdf::AjouterPoint(const QPointF& Point)
{
    const QPointF place = Place(Point);
    AjouterNombre(contenu_, place.x());
    contenu_.append(' ');
    AjouterNombre(contenu_, place.y());
    contenu_.append(' ');
}

// Takes over only the parts of the painter's state marked as changed and writes nothing. The
// matrix comes first because the clip below is mapped through it, and the enabled flag comes
// before the path because an intersection depends on it.
void TMoteurPdf::updateState(const QPaintEngineState& Etat)
{
    const QPaintEngine::DirtyFlags drapeaux = Etat.state();
    if (drapeaux & DirtyTransform)
        matrice_ = Etat.transform();
    if (drapeaux & DirtyPen)
        stylo_ = Etat.pen();
    if (drapeaux & DirtyBrush)
        fond_ = Etat.brush();
    if (drapeaux & DirtyClipEnabled) {
        decoupeActive_ = Etat.isClipEnabled();
        ++versionDecoupe_;
    }
    if (drapeaux & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath chemin;
        if (drapeaux & DirtyClipPath)
            chemin = Etat.clipPath();
        else
            chemin.addRegion(Etat.clipRegion());
        // The clip is kept in device coordinates, so a later change of the painter's matrix does
        // not move it.
        chemin = matrice_.map(chemin);
        switch (Etat.clipOperation()) {
        case Qt::NoClip:
            decoupeActive_ = false;
            decoupe_ = QPainterPath();
            break;
        case Qt::ReplaceClip:
            decoupe_ = chemin;
            decoupeActive_ = true;
            break;
        case Qt::IntersectClip:
            // With no clip in force there is nothing to intersect with, and decoupe_ may still
            // hold a disabled one, so the new path is taken alone.
            decoupe_ = decoupeActive_ ? decoupe_.intersected(chemin) : chemin;
            decoupeActive_ = true;
            break;
        }
        ++versionDecoupe_;
    }
}

// Brings the page's clip in line with the painter's before something is drawn. A PDF clip can only
// be narrowed, so each one is set inside its own q ... Q pair, and replacing it means closing that
// pair first.
void TMoteurPdf::AppliquerDecoupe()
{
    if (decoupeEcrite_ == versionDecoupe_)
        return;
    // The q and Q operators are not allowed inside a text object, so BT ... ET is closed first.
    FermerTexte();
    if (decoupeOuverte_) {
        // Back to the state before the clip: what it had set is forgotten.
        contenu_.append("Q\n");
        fondConnu_ = traitConnu_ = false;
        largeurEcrite_ = -1;
        styleEcrit_.clear();
        policeTexte_ = nullptr;
        decoupeOuverte_ = false;
    }
    if (decoupeActive_) {
        contenu_.append("q\n");
        // The clipping operator needs a path: an empty clip is written as a rectangle without
        // area, which hides what follows, whereas writing no clip would show everything.
        if (decoupe_.isEmpty())
            contenu_.append("0 0 0 0 re ");
        else
            AjouterChemin(decoupe_);
        // W or W* sets the clip by the path's own fill rule, and n ends the path without painting
        // it.
        contenu_.append(decoupe_.fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n");
        decoupeOuverte_ = true;
    }
    decoupeEcrite_ = versionDecoupe_;
}

// Sets the colour for fills. Text goes through here as well, because glyphs are filled shapes, so
// brush and text share one remembered colour.
void TMoteurPdf::CouleurFond(const QColor& Couleur)
{
    if (fondConnu_ && fondEcrit_ == Couleur.rgb())
        return;
    AjouterCouleur(contenu_, Couleur, "rg");
    fondEcrit_ = Couleur.rgb();
    fondConnu_ = true;
}

// Returns false when there is nothing to fill, and the caller then leaves the fill out of the
// painting operator.
bool TMoteurPdf::AppliquerFond()
{
    if (fond_.style() == Qt::NoBrush || fond_.color().alpha() == 0)
        return false;
    CouleurFond(fond_.color());
    return true;
}

// Writes whichever stroke settings differ from the last ones and returns false when nothing is to
// be stroked. Callers run it before building their path, as PDF does not accept state operators
// between a path's construction and its painting.
bool TMoteurPdf::AppliquerStylo()
{
    const QColor couleur = stylo_.color();
    if (stylo_.style() == Qt::NoPen || couleur.alpha() == 0)
        return false;
    if (!traitConnu_ || traitEcrit_ != couleur.rgb()) {
        AjouterCouleur(contenu_, couleur, "RG");
        traitEcrit_ = couleur.rgb();
        traitConnu_ = true;
    }
    // PDF has one line width, so a matrix with unequal scales is reduced to its mean stretch: 2
    // across and 3 down give the square root of 6, about 2.45. A cosmetic pen ignores the matrix.
    const double etirement = stylo_.isCosmetic() ? 1.0 : std::sqrt(std::abs(matrice_.determinant()));
    const double largeur = stylo_.widthF() * etirement * echelle_;
    if (largeur != largeurEcrite_) {
        AjouterNombre(contenu_, largeur, 3);
        contenu_.append(" w\n");
        largeurEcrite_ = largeur;
    }
    QByteArray style("[");
    if (stylo_.style() != Qt::SolidLine) {
        // Qt gives dashes in multiples of the pen width, PDF in lengths: a pattern of 3 and 1 with
        // a 1.2-point pen becomes 3.6 and 1.2. A pen of width zero would reduce them to nothing,
        // so one device pixel serves as the unit.
        const double unite = largeur > 0 ? largeur : echelle_;
        for (const qreal trait : stylo_.dashPattern()) {
            AjouterNombre(style, trait * unite, 3);
            style.append(' ');
        }
        style.append("]");
        AjouterNombre(style, stylo_.dashOffset() * unite, 3);
    } else {
        style.append("]0");
    }
    style.append(" d ");
    // PDF numbers the caps 0 flat, 1 round and 2 square, and the joins 0 mitred, 1 round and 2
    // bevelled; other Qt join styles fall back to mitred.
    style.append(stylo_.capStyle() == Qt::FlatCap ? '0' : stylo_.capStyle() == Qt::RoundCap ? '1' : '2');
    style.append(" J ");
    style.append(stylo_.joinStyle() == Qt::RoundJoin ? '1' : stylo_.joinStyle() == Qt::BevelJoin ? '2' : '0');
    style.append(" j\n");
    // Dashes, cap and join are compared and written as one string, so a change in one of them
    // repeats all three.
    if (style != styleEcrit_) {
        contenu_.append(style);
        styleEcrit_ = style;
    }
    return true;
}

// Paints the path built so far with a single operator. The even-odd choice matters only when
// filling; with neither fill nor stroke, n discards the path so that it does not run into the next
// one.
void TMoteurPdf::Tracer(bool Remplir, bool Contour, bool PairImpair)
{
    if (Remplir && Contour)
        contenu_.append(PairImpair ? "B*\n" : "B\n");
    else if (Remplir)
        contenu_.append(PairImpair ? "f*\n" : "f\n");
    else if (Contour)
        contenu_.append("S\n");
    else
        contenu_.append("n\n");
}

// Expects a path already in device coordinates, since it does not apply the matrix itself.
void TMoteurPdf::AjouterChemin(const QPainterPath& Chemin)
{
    for (int i = 0; i < Chemin.elementCount(); ++i) {
        const QPainterPath::Element e = Chemin.elementAt(i);
        // Qt stores a curve as three consecutive elements, two control points and the end point,
        // which make one PDF c operator; the index then skips the two already used.
        if (e.isCurveTo() && i + 2 < Chemin.elementCount()) {
            AjouterPoint(e);
            AjouterPoint(Chemin.elementAt(i + 1));
            AjouterPoint(Chemin.elementAt(i + 2));
            contenu_.append("c\n");
            i += 2;
        } else {
            AjouterPoint(e);
            contenu_.append(e.isMoveTo() ? "m\n" : "l\n");
        }
    }
}

void TMoteurPdf::drawRects(const QRectF* Rectangles, int Nombre)
{
    FermerTexte();
    AppliquerDecoupe();
    const bool remplir = AppliquerFond(), contour = AppliquerStylo();
    if (!remplir && !contour)
        return;
    // With translation and scaling alone a rectangle stays upright and the short re operator is
    // enough. Rotation or shear needs its four corners mapped one by one.
    const bool droit = matrice_.type() <= QTransform::TxScale;
    for (int i = 0; i < Nombre; ++i) {
        const QRectF& r = Rectangles[i];
        if (droit) {
            const QPointF a = Place(matrice_.map(r.topLeft())), b = Place(matrice_.map(r.bottomRight()));
            // The operator wants the lower left corner and a positive size. The axis flip, or a
            // negative scale, can swap the corners, hence the minimum and the absolute
            // differences.
            AjouterNombre(contenu_, std::min(a.x(), b.x()));
            contenu_.append(' ');
            AjouterNombre(contenu_, std::min(a.y(), b.y()));
            contenu_.append(' ');
            AjouterNombre(contenu_, std::abs(b.x() - a.x()));
            contenu_.append(' ');
            AjouterNombre(contenu_, std::abs(b.y() - a.y()));
            contenu_.append(" re\n");
        } else {
            AjouterPoint(matrice_.map(r.topLeft()));
            contenu_.append("m ");
            for (const QPointF& coin : {r.topRight(), r.bottomRight(), r.bottomLeft()}) {
                AjouterPoint(matrice_.map(coin));
                contenu_.append("l ");
            }
            contenu_.append("h\n");
        }
    }
    // One operator paints the whole batch, under the nonzero winding rule.
    Tracer(remplir, contour, false);
}

void TMoteurPdf::drawLines(const QLineF* Lignes, int Nombre)
{
    FermerTexte();
    AppliquerDecoupe();
    if (!AppliquerStylo())
        return;
    for (int i = 0; i < Nombre; ++i) {
        AjouterPoint(matrice_.map(Lignes[i].p1()));
        contenu_.append("m ");
        AjouterPoint(matrice_.map(Lignes[i].p2()));
        contenu_.append("l\n");
    }
    contenu_.append("S\n");
}

void TMoteurPdf::drawPath(const QPainterPath& Chemin)
{
    if (Chemin.isEmpty())
        return;
    FermerTexte();
    AppliquerDecoupe();
    const bool remplir = AppliquerFond(), contour = AppliquerStylo();
    if (!remplir && !contour)
        return;
    AjouterChemin(matrice_.map(Chemin));
    Tracer(remplir, contour, Chemin.fillRule() == Qt::OddEvenFill);
}

void TMoteurPdf::drawPolygon(const QPointF* Points, int Nombre, PolygonDrawMode Mode)
{
    if (Nombre < 2)
        return;
    FermerTexte();
    AppliquerDecoupe();
    // The mode is tested first so that an open polyline does not even write the brush colour.
    const bool remplir = Mode != PolylineMode && AppliquerFond(), contour = AppliquerStylo();
    if (!remplir && !contour)
        return;
    AjouterPoint(matrice_.map(Points[0]));
    contenu_.append("m ");
    for (int i = 1; i < Nombre; ++i) {
        AjouterPoint(matrice_.map(Points[i]));
        contenu_.append("l ");
    }
    if (Mode != PolylineMode)
        contenu_.append("h ");
    Tracer(remplir, contour, Mode == OddEvenMode || Mode == ConvexMode);
}

void TMoteurPdf::drawPixmap(const QRectF& Cible, const QPixmap& Image, const QRectF& Source)
{
    drawImage(Cible, Image.toImage(), Source, Qt::AutoColor);
}

// Writes an image the first time it is met and returns its resource name, such as /I1. Later calls
// with the same cache key return that name without writing again, so a logo repeated on many pages
// is stored once.
const QByteArray& TMoteurPdf::Image(const QImage& Image)
{
    const auto trouve = images_.find(Image.cacheKey());
    if (trouve != images_.end())
        return trouve->second;
    const int objet = objets_->Reserver();
    QByteArray entrees("/Type/XObject/Subtype/Image/Width ");
    AjouterEntier(entrees, Image.width());
    entrees.append("/Height ");
    AjouterEntier(entrees, Image.height());
    entrees.append("/BitsPerComponent 8");
    // PDF colour images carry no transparency of their own: the alpha goes into a separate grey
    // image, attached through /SMask.
    if (Image.hasAlphaChannel()) {
        const int masque = objets_->Reserver();
        QByteArray entreesMasque("/Type/XObject/Subtype/Image/Width ");
        AjouterEntier(entreesMasque, Image.width());
        entreesMasque.append("/Height ");
        AjouterEntier(entreesMasque, Image.height());
        entreesMasque.append("/BitsPerComponent 8/ColorSpace/DeviceGray");
        objets_->EcrireFlux(masque, entreesMasque, Rangees(Image.convertToFormat(QImage::Format_Alpha8), 1));
        entrees.append("/SMask ");
        AjouterEntier(entrees, masque);
        entrees.append(" 0 R");
    }
    // A scanned page in shades of grey takes a third of the room.
    if (Image.isGrayscale()) {
        entrees.append("/ColorSpace/DeviceGray");
        objets_->EcrireFlux(objet, entrees, Rangees(Image.convertToFormat(QImage::Format_Grayscale8), 1));
    } else {
        entrees.append("/ColorSpace/DeviceRGB");
        objets_->EcrireFlux(objet, entrees, Rangees(Image.convertToFormat(QImage::Format_RGB888), 3));
    }
    QByteArray nom("/I");
    AjouterEntier(nom, qint64(images_.size()) + 1);
    // Collects the name and object number for the resources that end writes, which all pages
    // share.
    dictionnaireImages_.append(nom);
    dictionnaireImages_.append(' ');
    AjouterEntier(dictionnaireImages_, objet);
    dictionnaireImages_.append(" 0 R");
    return images_.emplace(Image.cacheKey(), nom).first->second;
}

void TMoteurPdf::drawImage(const QRectF& Cible, const QImage& Image, const QRectF& Source, Qt::ImageConversionFlags)
{
    if (Image.isNull() || Cible.isEmpty())
        return;
    // The requested part is widened to whole pixels and kept within the image; when nothing
    // remains, nothing is drawn.
    const QRect morceau = Source.toAlignedRect().intersected(Image.rect());
    if (morceau.isEmpty())
        return;
    // The whole image is passed on without a copy so that it keeps its cache key, by which Image
    // recognises it.
    const QImage choisie = morceau == Image.rect() ? Image : Image.copy(morceau);
    FermerTexte();
    AppliquerDecoupe();
    // The parameter Image hides the method of the same name, hence the explicit this.
    const QByteArray nom = this->Image(choisie);
    const QPointF basGauche = Place(matrice_.map(Cible.bottomLeft())), basDroit = Place(matrice_.map(Cible.bottomRight())),
                  hautGauche = Place(matrice_.map(Cible.topLeft()));
    contenu_.append("q ");
    // PDF draws an image in a unit square, so the matrix holds the bottom edge, the left edge and
    // the lower left corner. A target of 200 by 100 pixels at the top left, at 0.75 point per
    // pixel on an 800-point page, gives 150 0 0 75 0 725. Working from mapped corners also covers
    // rotation.
    for (const double v : {basDroit.x() - basGauche.x(), basDroit.y() - basGauche.y(), hautGauche.x() - basGauche.x(), hautGauche.y() - basGauche.y(),
             basGauche.x(), basGauche.y()}) {
        AjouterNombre(contenu_, v, 3);
        contenu_.append(' ');
    }
    contenu_.append("cm ");
    contenu_.append(nom);
    contenu_.append(" Do Q\n");
}

// Finds or creates the PDF font for a raw font, one per family, style name, weight and slant.
// fichiers_ owns the fonts that are valid; the pointers handed out remain good until it is
// cleared.
TPolicePdf* TMoteurPdf::Fichier(const QRawFont& Brute)
{
    const QString cle = Brute.familyName() + QLatin1Char('|') + Brute.styleName() + QLatin1Char('|') + QString::number(Brute.weight())
        + QLatin1Char('|') + QString::number(int(Brute.style()));
    const auto trouve = parFichier_.constFind(cle);
    if (trouve != parFichier_.constEnd())
        return trouve.value();
    auto police = std::make_unique<TPolicePdf>(FontePdf(Brute, cle), int(fichiers_.size()) + 1);
    TPolicePdf* retenue = police->Valide() ? police.get() : nullptr;
    if (retenue != nullptr)
        fichiers_.push_back(std::move(police));
    // A font that cannot be used is remembered as null, so it is not loaded again for each text.
    parFichier_.insert(cle, retenue);
    return retenue;
}

// Avoids building the chain's key when the font is the same as in the previous call.
const std::vector<TPolicePdf*>& TMoteurPdf::Polices(const QFont& Police)
{
    // A page draws run after run in the same font.
    if (chaineDerniere_ != nullptr && Police == policeDerniere_)
        return *chaineDerniere_;
    policeDerniere_ = Police;
    chaineDerniere_ = &Chaine(Police);
    return *chaineDerniere_;
}

// Builds the list of PDF fonts to try for a QFont, in the order of its families. The key leaves
// the size out, because DessinerTexte scales the font's units to the size itself.
const std::vector<TPolicePdf*>& TMoteurPdf::Chaine(const QFont& Police)
{
    QStringList familles = Police.families();
    if (familles.isEmpty())
        familles.append(Police.family());
    const QString cle = familles.join(QLatin1Char(',')) + QLatin1Char('|') + QString::number(Police.weight()) + QLatin1Char('|')
        + QString::number(int(Police.style())) + QLatin1Char('|') + QString::number(Police.stretch());
    const auto trouve = parPolice_.constFind(cle);
    if (trouve != parPolice_.constEnd())
        return *trouve.value();
    // Finding a family's file costs more than a page: once for every document of the thread.
    thread_local QHash<QString, std::vector<QRawFont>> brutes;
    auto brute = brutes.find(cle);
    if (brute == brutes.end()) {
        std::vector<QRawFont> fichiers;
        for (const QString& famille : familles) {
            QFont une(Police);
            une.setFamilies({famille});
            fichiers.push_back(QRawFont::fromFont(une));
        }
        brute = brutes.insert(cle, std::move(fichiers));
    }
    std::vector<TPolicePdf*> chaine;
    for (const QRawFont& fichierBrut : brute.value()) {
        TPolicePdf* fichier = Fichier(fichierBrut);
        // Two families may resolve to the same file; keeping it once spares a useless second
        // search for a missing glyph.
        if (fichier != nullptr && std::find(chaine.begin(), chaine.end(), fichier) == chaine.end())
            chaine.push_back(fichier);
    }
    // The vector sits behind a shared pointer, so its address holds when the table grows;
    // chaineDerniere_ relies on that.
    return **parPolice_.insert(cle, std::make_shared<const std::vector<TPolicePdf*>>(std::move(chaine)));
}

// Looks for a font outside the chain that has the character, and returns null when there is none.
// Failures are cached as invalid raw fonts, so the layout is not repeated for them.
TPolicePdf* TMoteurPdf::Secours(const QFont& Police, char32_t Caractere)
{
    const QString cle = Police.key() + QLatin1Char('|') + QString::number(quint32(Caractere));
    thread_local QHash<QString, QRawFont> secours;
    auto trouve = secours.find(cle);
    if (trouve == secours.end()) {
        // The font that Qt's own layout falls back on for this character.
        QTextLayout disposition(QString::fromUcs4(&Caractere, 1), Police);
        disposition.beginLayout();
        disposition.createLine();
        disposition.endLayout();
        const QList<QGlyphRun> morceaux = disposition.glyphRuns();
        trouve = secours.insert(cle, morceaux.isEmpty() ? QRawFont() : morceaux.front().rawFont());
    }
    return trouve.value().isValid() ? Fichier(trouve.value()) : nullptr;
}

// Gives the advance of each glyph as the layout places it, kerning included. The result is empty
// when no line could be made, which the caller sees as a differing glyph count.
const std::vector<double>& TMoteurPdf::AvancesDisposees(const QString& Texte, const QFont& Police)
{
    const QString cle = Police.key() + QLatin1Char('|') + Texte;
    auto trouve = avancesDisposees_.find(cle);
    if (trouve != avancesDisposees_.end())
        return trouve.value();
    // The text laid out again as the report's layouts lay it out, for the glyphs' kerned places.
    QTextLayout disposition(Texte, Police, &PeripheriqueReference());
    QTextOption options;
    options.setUseDesignMetrics(true);
    options.setWrapMode(QTextOption::NoWrap);
    disposition.setTextOption(options);
    disposition.beginLayout();
    QTextLine ligne = disposition.createLine();
    if (ligne.isValid())
        ligne.setLineWidth(1e6);
    disposition.endLayout();
    std::vector<double> places;
    for (const QGlyphRun& morceau : disposition.glyphRuns())
        for (const QPointF& place : morceau.positions())
            places.push_back(place.x());
    std::sort(places.begin(), places.end());
    std::vector<double> avances;
    if (ligne.isValid())
        for (std::size_t i = 0; i < places.size(); ++i)
            avances.push_back((i + 1 < places.size() ? places[i + 1] : ligne.horizontalAdvance()) - places[i]);
    return avancesDisposees_.insert(cle, std::move(avances)).value();
}

// Returns the exact pixel size for a font, cached per thread, since creating a raw font for each
// text would be slow.
double TMoteurPdf::Taille(const QFont& Police)
{
    // The same font on another device is another size: the rounded size tells them apart.
    const int arrondie = QFontInfo(Police).pixelSize();
    thread_local std::vector<std::tuple<QFont, int, double>> tailles;
    for (const auto& [police, approchee, taille] : tailles)
        if (approchee == arrondie && police == Police)
            return taille;
    // The size the font's engine draws at, which Qt may have rounded from the size asked.
    const double taille = QRawFont::fromFont(Police).pixelSize();
    tailles.emplace_back(Police, arrondie, taille);
    return taille;
}

void TMoteurPdf::FermerTexte()
{
    if (texteOuvert_)
        contenu_.append("ET\n");
    texteOuvert_ = false;
}

void TMoteurPdf::drawTextItem(const QPointF& Point, const QTextItem& Texte)
{
    DessinerTexte(Point, Texte.text(), Texte.font(), Texte.width());
}

// Writes a text in three stages: choose a font and glyph for each character, fit the advances to
// the width Largeur given by the layout, then write one text operator per stretch of the same
// font. Text takes its colour from the pen, as in Qt, so without a visible pen nothing is written.
void TMoteurPdf::DessinerTexte(const QPointF& Point, QStringView Texte, const QFont& Police, double Largeur)
{
    const QColor couleur = stylo_.color();
    if (Texte.isEmpty() || stylo_.style() == Qt::NoPen || couleur.alpha() == 0)
        return;
    const std::vector<TPolicePdf*>& chaine = Polices(Police);
    if (chaine.empty())
        return;
    const double taille = Taille(Police);
    glyphes_.clear();
    double nominale = 0;
    const qsizetype longueur = Texte.size();
    for (qsizetype i = 0; i < longueur; ++i) {
        char32_t caractere = Texte.at(i).unicode();
        // Joins a surrogate pair into one character and steps over its second half; a lone
        // surrogate goes on as it stands.
        if (QChar::isHighSurrogate(caractere) && i + 1 < longueur && Texte.at(i + 1).isLowSurrogate())
            caractere = QChar::surrogateToUcs4(char16_t(caractere), Texte.at(++i).unicode());
        // Tabs, line breaks and other control characters have no glyph to draw.
        if (caractere < 0x20)
            continue;
        TPolicePdf* choisie = chaine.front();
        quint32 glyphe = 0;
        for (TPolicePdf* fichier : chaine) {
            glyphe = fichier->Glyphe(caractere);
            if (glyphe != 0) {
                choisie = fichier;
                break;
            }
        }
        // Only when the whole chain lacks the character is a fallback sought. If that fails too,
        // glyph 0 of the first font, its missing-glyph sign, is kept.
        if (glyphe == 0) {
            TPolicePdf* secours = Secours(Police, caractere);
            if (secours != nullptr && (glyphe = secours->Glyphe(caractere)) != 0)
                choisie = secours;
        }
        const double echelle = taille / choisie->UnitesParEm();
        // Kerning applies between two glyphs of one font. It is stored as the gap after the
        // earlier glyph, so it is known only once the next one is chosen.
        if (!glyphes_.empty() && glyphes_.back().police == choisie) {
            const int crenage = choisie->Crenage(glyphes_.back().glyphe, glyphe);
            glyphes_.back().ecart = crenage * echelle;
            nominale += crenage * echelle;
        }
        const double avance = choisie->Avance(glyphe) * echelle;
        glyphes_.push_back({choisie, glyphe, caractere, avance, 0});
        nominale += avance;
    }
    if (glyphes_.empty())
        return;
    // The layout rounds each advance to a 64th of a pixel: what is left past that is a pair the
    // kerning table does not hold or glyphs the layout joined, and each glyph then takes the place
    // the layout gives it, or the difference is shared when the layout made other glyphs.
    const double reste = Largeur - nominale;
    const auto n = double(glyphes_.size());
    // For 16 glyphs the tolerance is 0.26 pixel. A remainder of 0.1 is taken as rounding and
    // shared out, 0.00625 to each; a larger one calls for the layout's own advances.
    if (std::abs(reste) > n / 64 + 0.01) {
        const std::vector<double>& avances = AvancesDisposees(Texte.toString(), Police);
        const bool memes = avances.size() == glyphes_.size();
        // The layout's advances already contain the kerning, so they replace the gap instead of
        // adding to it: a glyph of 6 that the layout advances by 5.5 gets -0.5. If the counts
        // differ, the kerning stays and the remainder is spread.
        for (std::size_t i = 0; i < glyphes_.size(); ++i)
            glyphes_[i].ecart = memes ? avances[i] - glyphes_[i].avance : glyphes_[i].ecart + reste / n;
    } else if (reste != 0) {
        for (TGlyphePdf& g : glyphes_)
            g.ecart += reste / n;
    }
    // Must come before BT, because changing the clip closes the text object and writes q or Q.
    AppliquerDecoupe();
    if (!texteOuvert_)
        contenu_.append("BT\n");
    texteOuvert_ = true;
    CouleurFond(couleur);
    // Text space to points: the painter's matrix, the points per pixel and the page's upward axis.
    const double a = echelle_ * matrice_.m11(), b = -echelle_ * matrice_.m12(), c = -echelle_ * matrice_.m21(), d = echelle_ * matrice_.m22();
    const QPointF origine = Place(matrice_.map(Point));
    double avance = 0;
    std::size_t debut = 0;
    while (debut < glyphes_.size()) {
        TPolicePdf* fichier = glyphes_[debut].police;
        std::size_t fin = debut;
        bool ecarts = false;
        while (fin < glyphes_.size() && glyphes_[fin].police == fichier) {
            // Gaps count only between two glyphs of this stretch: the one after its last glyph is
            // covered by the next stretch's starting point. Without any, the simpler Tj operator
            // is enough.
            ecarts = ecarts || (fin + 1 < glyphes_.size() && glyphes_[fin + 1].police == fichier && std::abs(glyphes_[fin].ecart) > 1e-4);
            ++fin;
        }
        // The font setting outlasts a text object, so it is repeated only after a change, a
        // restored state or a new page.
        if (fichier != policeTexte_ || taille != tailleTexte_) {
            // Tells end to give this font an object and list it in the resources; the name written
            // here would otherwise refer to nothing.
            fichier->Citee = true;
            contenu_.append(fichier->Nom());
            contenu_.append(' ');
            // The size is in the painter's pixels; the text matrix converts it to points.
            AjouterNombre(contenu_, taille, 3);
            contenu_.append(" Tf ");
            policeTexte_ = fichier;
            tailleTexte_ = taille;
        }
        // Run after run shares its matrix: its numbers are written once.
        if (const std::array<double, 4> matrice{a, b, c, d}; matrice != matriceTexte_ || matriceEcrite_.isEmpty()) {
            matriceEcrite_.truncate(0);
            for (const double v : matrice)
                AjouterNombre(matriceEcrite_, v, 4, ' ');
            matriceTexte_ = matrice;
        }
        contenu_.append(matriceEcrite_);
        // Each stretch starts from the origin moved along the text's own direction by what has
        // been advanced, which also holds for rotated text.
        AjouterNombre(contenu_, origine.x() + a * avance, 3, ' ');
        AjouterNombre(contenu_, origine.y() + b * avance, 3);
        contenu_.append(ecarts ? " Tm[<" : " Tm<");
        for (std::size_t i = debut; i < fin; ++i) {
            const TGlyphePdf& g = glyphes_[i];
            AjouterHexa4(contenu_, fichier->Code(g.glyphe, g.caractere));
            if (ecarts && i + 1 < fin && std::abs(g.ecart) > 1e-4) {
                contenu_.append('>');
                // TJ takes thousandths of the font size and subtracts them, hence the sign: an
                // extra 0.5 pixel at size 20 is written as -25 and moves the next glyph away.
                AjouterNombre(contenu_, -g.ecart * 1000 / taille, 1);
                contenu_.append('<');
            }
            avance += g.avance + g.ecart;
        }
        contenu_.append(ecarts ? ">]TJ\n" : ">Tj\n");
        debut = fin;
    }
}
