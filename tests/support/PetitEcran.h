#pragma once
// Every test runs on the smallest screen the program accepts, and every window a test shows must
// fit it: a window larger than the screen or placed out of it, a control lying outside its window
// or reached only by scrolling sideways, or a list of pages that cuts a page's name, fails the
// test that showed it.

#include <QSize>

class QApplication;
class QString;

inline constexpr QSize TaillePetitEcran(1024, 600);

// Points the offscreen platform at a screen of that size; before the application is made. The
// screen's description is written in the folder, which must outlive the run.
void ChoisirPetitEcran(const QString& Dossier);

// Watches every window shown from now on.
void SurveillerFenetres(QApplication& Application);
