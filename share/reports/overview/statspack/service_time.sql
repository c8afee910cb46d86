SELECT StatName,time, time_exec, time_tran, time_call FROM (
SELECT 'CPU Parse' StatName,
       {pkg}.getCPUParse(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getCPUParsePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getCPUParsePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getCPUParsePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
UNION ALL
SELECT 'CPU Recursive' StatName,
       {pkg}.getCPURecursive(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getCPURecursivePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getCPURecursivePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getCPURecursivePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
UNION ALL
SELECT 'CPU Other' StatName,
       {pkg}.getCPUOther(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getCPUOtherPerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getCPUOtherPerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getCPUOtherPerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
UNION ALL
SELECT 'Total' StatName,
       {pkg}.getServiceTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getServiceTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getServiceTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getServiceTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
)
