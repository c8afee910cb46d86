--| Efficiency indicators of the instance over the interval, each a percentage from 0 to 100: requests served
--| without waiting for a buffer or the redo log, buffer and library cache hits, work areas run entirely in memory,
--| soft parses, executions per parse, latch gets without a miss, parse CPU and shared pool use by shared SQL.
--| Most rows should be close to 100; low parse ratios point at hard parsing or statements parsed on every use.
SELECT 'Buffer Nowait Ratio' StatName, {pkg}.getBufNowaitRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Redo Nowait Ratio' StatName, {pkg}.getRedoNowaitRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Data Buffer Hit Ratio' StatName, {pkg}.getDataBufferHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Optimal Work Area Executions Percent' StatName, {pkg}.getMemoryWAExec(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Library Hit Ratio' StatName, {pkg}.getLibHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Soft Parse Ratio' StatName, {pkg}.getSoftParseRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Execute to Parse Percent' StatName, {pkg}.getExecParse(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Latch Hit Ratio' StatName, {pkg}.getLatchHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent Parse CPU to Parse Elapsed' StatName, {pkg}.getParseCPUElapsed(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent Non-Parse CPU' StatName, {pkg}.getNonParseCPU(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Memory Usage Percent' StatName, {pkg}.getMemUsage(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent of SQLs with Executions > 1' StatName, {pkg}.getSQLExec1(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
UNION ALL
SELECT 'Percent of Memory for SQLs with Executions > 1' StatName, {pkg}.getSQLMem1(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" FROM Dual
