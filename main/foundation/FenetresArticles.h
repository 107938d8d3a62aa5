#pragma once
// The article card and the unit entry, which a document line opens to add an article or a unit:
// they are windows of the articles folder, so the program sets them at start. Each opens its
// window modally in creation mode over the caller; unset, the line offers neither.

#include <functional>

class QWidget;

inline std::function<void(QWidget* Appelant)> AjouterArticleFiche;
inline std::function<void(QWidget* Appelant)> AjouterUniteFiche;
