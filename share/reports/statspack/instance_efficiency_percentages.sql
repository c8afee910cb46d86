--| Key efficiency ratios of the instance over the interval, each a percentage from 0 to 100: buffer cache and
--| library cache hit ratios, the share of buffer and redo requests served without waiting, in-memory sorts,
--| soft parses, latch gets without a miss, parse CPU, and the use of shared pool memory by shared SQL.
--| Values near 100 are good for most rows; a low Execute to Parse or Soft Parse Ratio points at parsing overhead.
SELECT 'Data Buffer Hit Ratio' StatName, {pkg}.getDataBufferHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Buffer Nowait Ratio' StatName, {pkg}.getBufNowaitRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Library Hit Ratio' StatName, {pkg}.getLibHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Redo Nowait Ratio' StatName, {pkg}.getRedoNowaitRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'In Memory Sort Ratio' StatName, {pkg}.getMemorySortRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Soft Parse Ratio' StatName, {pkg}.getSoftParseRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Latch Hit Ratio' StatName, {pkg}.getLatchHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent Non-Parse CPU' StatName, {pkg}.getNonParseCPU(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent Parse CPU to Parse Elapsed' StatName, {pkg}.getParseCPUElapsed(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Execute to Parse Percent' StatName, {pkg}.getExecParse(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Memory Usage Percent' StatName, {pkg}.getMemUsage(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent of SQLs with Executions > 1' StatName, {pkg}.getSQLExec1(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent of Memory for SQLs with Executions > 1' StatName, {pkg}.getSQLMem1(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap) "Percent Value" FROM Dual
