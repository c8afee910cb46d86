--| Work area executions over the interval by the optimal memory size of the work area (sorts, hash
--| joins, bitmap operations), split into optimal (in memory), one-pass and multi-pass executions.
--| Multi-pass executions, and one-pass executions in the small size ranges, mean PGA_AGGREGATE_TARGET
--| is too small for the workload.
select bucket,
       total "Total Executions",
       optimal "Optimal Executions",
       onepass "One-Pass Executions",
       multipass "Multi-Pass Executions",
       round(decode(total, 0, 0, 100 * optimal / total), 2) "Percent Optimal"
  from (select e.low_optimal_size low,
               case when e.low_optimal_size >= 1073741824 then to_char(e.low_optimal_size / 1073741824) || 'G'
                    when e.low_optimal_size >= 1048576 then to_char(e.low_optimal_size / 1048576) || 'M'
                    else to_char(e.low_optimal_size / 1024) || 'K' end
               || ' - ' ||
               case when e.high_optimal_size + 1 >= 1073741824 then to_char((e.high_optimal_size + 1) / 1073741824) || 'G'
                    when e.high_optimal_size + 1 >= 1048576 then to_char((e.high_optimal_size + 1) / 1048576) || 'M'
                    else to_char((e.high_optimal_size + 1) / 1024) || 'K' end bucket,
               greatest(e.total_executions - nvl(b.total_executions, 0), 0) total,
               greatest(e.optimal_executions - nvl(b.optimal_executions, 0), 0) optimal,
               greatest(e.onepass_executions - nvl(b.onepass_executions, 0), 0) onepass,
               greatest(e.multipasses_executions - nvl(b.multipasses_executions, 0), 0) multipass
          from stats$sql_workarea_histogram e, stats$sql_workarea_histogram b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.low_optimal_size(+) = e.low_optimal_size
           and b.high_optimal_size(+) = e.high_optimal_size)
 where total > 0
 order by low
