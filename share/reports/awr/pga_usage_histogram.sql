--| Work area executions over the interval by their optimal memory size (KB): those that ran fully in
--| memory (optimal), with one pass over temporary space, or with several passes. One-pass and
--| multi-pass executions in the small size ranges mean the PGA aggregate target is too small.
select round(e.low_optimal_size / 1024) low_optimal_kb,
       round((e.high_optimal_size + 1) / 1024) "High Optimal (KB)",
       e.total_executions - nvl(b.total_executions, 0) "Total Executions",
       e.optimal_executions - nvl(b.optimal_executions, 0) "Optimal Executions",
       e.onepass_executions - nvl(b.onepass_executions, 0) "One-Pass Executions",
       e.multipasses_executions - nvl(b.multipasses_executions, 0) "Multi-Pass Executions"
  from dba_hist_sql_workarea_hstgrm e, dba_hist_sql_workarea_hstgrm b
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.low_optimal_size(+) = e.low_optimal_size
   and b.high_optimal_size(+) = e.high_optimal_size
   and e.total_executions - nvl(b.total_executions, 0) > 0
 order by e.low_optimal_size
