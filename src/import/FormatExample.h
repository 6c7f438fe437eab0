#pragma once

#include <QPixmap>

// A small picture of a sheet laid out as the format note asks: the column
// letters, the titles 地区, 首重价格, 续重价格, 到达时间 and two price rows.
QPixmap formatExamplePicture();
