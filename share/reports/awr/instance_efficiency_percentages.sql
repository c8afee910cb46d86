--| The classic instance health ratios of the interval, each a percentage between 0 and 100. Values
--| well below 100 for the buffer, library, soft parse and latch ratios point at cache sizing, parsing
--| or contention problems; a low execute to parse percentage means statements are parsed for
--| nearly every execution.
select 'Data Buffer Hit Ratio' StatName, {pkg}.getDataBufferHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Buffer Nowait Ratio' StatName, {pkg}.getBufNowaitRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Library Hit Ratio' StatName, {pkg}.getLibHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Redo Nowait Ratio' StatName, {pkg}.getRedoNowaitRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'In Memory Sort Ratio' StatName, {pkg}.getMemorySortRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Soft Parse Ratio' StatName, {pkg}.getSoftParseRatio(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Latch Hit Ratio' StatName, {pkg}.getLatchHR(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Percent Non-Parse CPU' StatName, {pkg}.getNonParseCPU(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Percent Parse CPU to Parse Elapsed' StatName, {pkg}.getParseCPUElapsed(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Execute to Parse Percent' StatName, {pkg}.getExecParse(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Memory Usage Percent' StatName, {pkg}.getMemUsage(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Percent of SQLs with Executions > 1' StatName, {pkg}.getSQLExec1(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
union all
select 'Percent of Memory for SQLs with Executions > 1' StatName, {pkg}.getSQLMem1(:pDbID, :pInstNum, :pBgnSnap, :pEndSnap, {pkg}.getPara(:pDbId, :pInstNum)) "Percent Value" from dual
