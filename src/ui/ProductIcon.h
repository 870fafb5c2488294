#pragma once
#include <QIcon>
#include <QImage>

// Tabrino's picture: a rounded tile with the three bars of a launcher list.
// Drawn in code so that it is sharp at every size.
QImage ProductImage(int size);
QIcon ProductIcon();
