#pragma once

#include <QString>

// Texts the program shows in messages and window titles, exactly as the seller sees them.
namespace texts {

inline const QString kMainWindowTitle = QStringLiteral("岚舟快递费用查询计算助手");
inline const QString kEditorWindowTitle = QStringLiteral("岚舟淘宝网店快递费用模板快速编辑器");
inline const QString kUnnamedTemplate = QStringLiteral("未命名快递公司模板");
inline const QString kDefaultTemplateName = QStringLiteral("汇通快递");

// Message titles.
inline const QString kTitleHint = QStringLiteral("提示");
inline const QString kTitleFailed = QStringLiteral("失败");
inline const QString kTitleWarning = QStringLiteral("警告");
inline const QString kTitleAbout = QStringLiteral("关于");

// Menu 设置 → 关于: the program's name, its version and the database file or server.
inline const QString kAbout = QStringLiteral("%1\n版本：%2\n数据库：%3");

// Menu 设置 → 数据库…: a database file or the shop's server.
inline const QString kTitleDatabase = QStringLiteral("数据库");
inline const QString kDatabaseFileFilter =
    QStringLiteral("数据库文件 (*.mdb *.db *.sqlite);;所有文件 (*)");
inline const QString kDatabaseFileMissing = QStringLiteral("请填写数据库文件的位置。");
inline const QString kServerFieldsMissing = QStringLiteral("请填写服务器地址和数据库名。");
inline const QString kEnterPassword = QStringLiteral("请输入 %1 的密码。");
inline const QString kPasswordNotKept =
    QStringLiteral("系统钥匙串不可用，密码没有保存，下次启动时需要再次输入。\n%1");

// Fee query page.
inline const QString kDetailHint =
    QStringLiteral("提示：\r\n\r\n右键单击  左侧的快递名称\r\n\r\n可以查看详细信息");
inline const QString kCopied = QStringLiteral("已经复制到剪切板，ctrl+v 复制到需要的地方即可");
// 复制 while the detail box shows no breakdown.
inline const QString kNothingToCopy =
    QStringLiteral("还没有可复制的内容：请先计算，再右键单击左侧表格中的一个结果");
// One-line notes beside the calculate button when no fee can be computed.
inline const QString kWeightAboveLimit = QStringLiteral("重量超过50KG，无法计算快递费用");
inline const QString kNoLevelChosen = QStringLiteral("请先选择收费级别");
inline const QString kWeightNotANumber = QStringLiteral("货物重量请填数字，例如 5 或 5kg");
// The fee of a row whose price for the parcel's weight is empty or no number.
inline const QString kPriceMissing = QStringLiteral("缺少价格");
// The mark after the 地区 of a template's province row shown for a destination
// that no row of the template names: 江苏（按省）.
inline const QString kByProvince = QStringLiteral("%1（按省）");
inline const QString kVolumeNotANumber =
    QStringLiteral("货物体积请填数字，例如 0.02 或 0.02立方米");
inline const QString kEnterDestination = QStringLiteral("请先输入目的地");
// A volume typed while the billing weight counts no volumetric weight.
inline const QString kVolumeUnused =
    QStringLiteral("货物体积未计入运费：体积重量未开启，可在 设置→计费重量 中开启");
// The fee page's note line while the templates are read, and while a server is away
// (the prices shown may then be out of date).
inline const QString kReadingTemplates = QStringLiteral("正在读取快递模板…");
inline const QString kReconnecting = QStringLiteral("与服务器的连接已断开，正在重新连接…");
// Templates another program keeps locked: the others are current, these not.
inline const QString kTemplatesLocked =
    QStringLiteral("快递模板“%1”正被其他程序修改，显示的是修改前的价格");
inline const QString kNoPriceForDestination = QStringLiteral("没有找到目的地“%1”的价格");
// Beside the weight in the detail text, when the billing weight charges another one.
inline const QString kChargedWeight = QStringLiteral("KG，计费重量为：%1");

// Menu 设置 → 计费重量: one choice of rounding and one of volumetric weight.
inline const QString kBillingWeightMenu = QStringLiteral("计费重量");
inline const QString kNoRounding = QStringLiteral("重量不取整");
inline const QString kRoundToStep = QStringLiteral("重量向上取整到 %1KG");
inline const QString kNoVolumetricWeight = QStringLiteral("不计体积重量");
inline const QString kVolumetricWeight = QStringLiteral("体积重量：立方米 × 1000000 ÷ %1");

// Database work shared by the pages.
inline const QString kQueryFailed = QStringLiteral("查询信息失败！");
inline const QString kConnectFailed = QStringLiteral("连接数据库失败！");
inline const QString kSaveFailedDuplicate = QStringLiteral("保存失败，请查看快递模板是否重名！");
inline const QString kSaveFailed = QStringLiteral("保存失败！");
inline const QString kSaved = QStringLiteral("保存成功！");
// An action that ran out of memory: it ends with this error, the program goes on.
inline const QString kOutOfMemory = QStringLiteral("内存不足，操作没有完成");
// A preview whose columns cannot become a table: these name the cause.
inline const QString kTooManyColumns = QStringLiteral("保存失败：模板有 %1 列，最多只能有 %2 列");
// The title is shown with each NUL character as ␀.
inline const QString kBadColumnTitle =
    QStringLiteral("保存失败：列标题“%1”含有无法保存的字符，请修改 excel 文档的表头");
inline const QString kDuplicateColumnTitle =
    QStringLiteral("保存失败：有两列的标题都是“%1”，请修改 excel 文档的表头");
// A column title no store may hold (see kColumnTitleTooLong, kColumnTitleReserved).
inline const QString kColumnTitleRefused = QStringLiteral("保存失败：%1，请修改 excel 文档的表头");
// Step 4 of the new-template page with a weight-tier price list.
inline const QString kTiersUnordered =
    QStringLiteral("无法排列重量段：“%1”和“%2”都是 %3KG 以内的价格，请修改 excel 文档的表头");
inline const QString kTakenColumns = QStringLiteral("按重量段读取：%1");
inline const QString kColumnTakenAs = QStringLiteral("%1 → %2");
inline const QString kSuccess = QStringLiteral("成功！");
inline const QString kChangeFailed = QStringLiteral("更改数据失败");
// Reasons of the store's own, where the database gives none.
inline const QString kNoDatabaseFile = QStringLiteral("找不到数据库文件 %1");
inline const QString kDatabaseIsFolder = QStringLiteral("%1 是文件夹，不是数据库文件");
// A device, a pipe or another file that is no regular file.
inline const QString kNotDatabaseFile = QStringLiteral("%1 不是数据库文件");
// The common reasons of the database, in the seller's words; the database's own
// text goes with them into the details.
inline const QString kReasonLocked = QStringLiteral("模板正被其他程序锁定，请稍后再试");
inline const QString kReasonNameTaken = QStringLiteral("数据库中已有同名的快递模板");
inline const QString kReasonMadeByOtherSeat =
    QStringLiteral("另一台电脑刚刚保存了同名的快递模板，请换一个名称");
inline const QString kReasonNoSuchTable =
    QStringLiteral("数据库中没有这个快递模板，可能已被改名或删除");
inline const QString kReasonNoPermission = QStringLiteral("没有修改快递模板的权限");
inline const QString kReasonCannotCreate = QStringLiteral("没有在数据库中新建快递模板的权限");
inline const QString kReasonDiskFull = QStringLiteral("磁盘已满，无法写入数据库");
inline const QString kReasonReadOnly = QStringLiteral("数据库只能读取，无法写入");
inline const QString kReasonNotDatabase = QStringLiteral("不是数据库文件");
inline const QString kReasonServerUnreachable =
    QStringLiteral("无法连接数据库服务器，请检查服务器地址、网络，以及服务器是否已启动");
inline const QString kReasonLoginRefused =
    QStringLiteral("数据库服务器拒绝登录，请检查用户名和密码");
inline const QString kReasonConnectionLost = QStringLiteral("与数据库服务器的连接已断开");
inline const QString kReasonServerRestarting =
    QStringLiteral("数据库服务器正在启动或关闭，请稍后再试");
// What a template name may be: every store must hold it as typed.
inline const QString kNameTooLong = QStringLiteral("模板名称最多 %1 个汉字（%2 字节）");
inline const QString kNameHasControl = QStringLiteral("模板名称不能含有换行、制表符等控制字符");
inline const QString kNameReserved =
    QStringLiteral("模板名称不能以 %1 开头，这样的名称由数据库自己使用");
// What a column title may be: every store must hold it as written.
inline const QString kColumnTitleTooLong =
    QStringLiteral("列标题“%1”太长，最多 %2 个汉字（%3 字节）");
inline const QString kColumnTitleReserved =
    QStringLiteral("列标题“%1”是数据库自用的名称，不能用作列标题");
// copy-to: a new target file that another program made while the copy was written.
inline const QString kTargetAppeared = QStringLiteral("复制期间另一个程序建立了 %1，没有覆盖它");
// copy-to: two column titles that the target takes for one.
inline const QString kColumnsAlikeOnTarget =
    QStringLiteral("快递模板“%1”的列“%2”与“%3”在目标数据库中是同一个名称");
inline const QString kNamesAlikeOnTarget =
    QStringLiteral("快递模板“%1”与“%2”在目标数据库中是同一个名称");
inline const QString kNameRefusedOnTarget = QStringLiteral("快递模板“%1”：%2");
// A password written into an address on the command line: the program hides it
// from the process list at once, and says how to keep it out of the command.
inline const QString kPasswordInArguments =
    QStringLiteral("kuaidi: 提示：命令行中的密码在程序启动前可被本机其他用户看到，"
                   "已从进程列表中隐去；请改用环境变量 PGPASSWORD 或 ~/.pgpass 文件提供密码");
// The address of a server as shown when it cannot be read: nothing of it, since
// a password may be anywhere in it.
inline const QString kUnreadableServerAddress =
    QStringLiteral("postgresql://（无法读取的服务器地址）");
// A server address that cannot be read, and a missing server driver; the address
// itself is never repeated, since it may hold a password.
inline const QString kBadServerAddress =
    QStringLiteral("数据库服务器地址无效，应为 postgresql://用户[:密码]@主机[:端口]/数据库名");
inline const QString kNoServerDriver = QStringLiteral("缺少 PostgreSQL 数据库驱动（QPSQL）");
// copy-to refuses a template the target already holds.
inline const QString kCopyFailed = QStringLiteral("复制快递模板失败");
inline const QString kNameOnTarget = QStringLiteral("目标数据库中已有快递模板“%1”");
inline const QString kRowGone = QStringLiteral("模板中已没有这一行，可能已被其他程序修改或删除");
inline const QString kTemplateHasNoRows = QStringLiteral("模板中没有任何行");
inline const QString kNoRowChosen = QStringLiteral("请先在列表中右键单击要更改的一行");
inline const QString kNoTemplateChosen = QStringLiteral("请先选择要修改的快递模板");
inline const QString kNoSuchTemplate = QStringLiteral("没有名为%1的快递模板");

// Maintenance page.
inline const QString kRegionMissing = QStringLiteral("亲！您还没有输入市区名称o(∩_∩)o ");
inline const QString kAdded = QStringLiteral("增加成功！");
// The label of a weight tier's price box in the row editor.
inline const QString kTierBoxLabel = QStringLiteral("%1KG内");
// A price or fee box of the row editor, a level or a weight tier that holds no number.
inline const QString kPriceNotANumber =
    QStringLiteral("%1 请填数字（例如 8 或 8元），或者留空；“%2”不是数字");
inline const QString kDeleted = QStringLiteral("删除成功");
inline const QString kDeleteFailed = QStringLiteral("删除失败！");
inline const QString kRenameConfirm = QStringLiteral("原来模板名称为%1要修改为%2");
inline const QString kRenamed = QStringLiteral("修改成功！");
inline const QString kNameEmpty = QStringLiteral("模板名称不能为空，请输入新的模板名称！");
inline const QString kNameTaken = QStringLiteral("已有名为%1的快递模板，请换一个名称！");
// 删除模板: the confirmation names the template and its rows; the store's failure.
inline const QString kDeleteTemplateConfirm =
    QStringLiteral("确定要删除快递模板“%1”吗？它的 %2 行价格将一起删除，无法恢复。");
inline const QString kNoTemplateToDelete = QStringLiteral("请先选择要删除的快递模板");
inline const QString kTemplateDeleted = QStringLiteral("快递模板“%1”已删除");
inline const QString kDeleteTemplateFailed = QStringLiteral("删除快递模板失败");

// Editor window.
inline const QString kTemplateRead = QStringLiteral("读取成功");
// A template priced by weight tiers: what the platform's form, which has one first-weight
// and one further-KG price per region, can take of it.
inline const QString kTiersOnForm = QStringLiteral(
    "这个模板按重量段计价，平台表单只有首重和续重两个价格：首重填的是%1，续重填的是续重价格。");
inline const QString kTiersNotOnForm =
    QStringLiteral("其余重量段（%1）表单无法填写，在平台上按首重加续重计费。");
inline const QString kRegionsMatched = QStringLiteral("智能匹配成功！可以进行下一步操作！");
// The chosen template is no longer in the database file (maintenance page, editor).
inline const QString kTemplateGone =
    QStringLiteral("快递模板“%1”已不存在，可能已被改名或删除，请重新选择");
// The status line after a right-click on a row: what happened on the page.
inline const QString kRegionTicked = QStringLiteral("已勾选 %1 (%2)");
inline const QString kRegionNotOnPage = QStringLiteral("页面上没有找到 %1");
inline const QString kPageNotLoaded = QStringLiteral("页面尚未加载完成");
inline const QString kRowWithoutCode = QStringLiteral("%1 没有地区代码，页面上未勾选任何地区");
// The status line of an editor run as root, where the browser cannot use its sandbox.
inline const QString kSandboxOff = QStringLiteral("以 root 身份运行，浏览器沙箱已关闭");
// The status line of an editor on a machine without usable graphics hardware, and of
// one whose page could not be shown: the process that draws it has ended.
inline const QString kSoftwareDrawing =
    QStringLiteral("没有可用的显卡加速，浏览器以软件方式显示页面");
inline const QString kPageNotShown =
    QStringLiteral("浏览器无法显示页面（显示页面的进程已退出），请点击“1.打开”重新打开");
// Notes of the status line shown together.
inline const QString kStatusSeparator = QStringLiteral("；");

} // namespace texts
